// How high the rear mark must stand for the leading line to show a chosen
// vertical angle at a chosen distance: the vertical angle's formula solved
// for the rear mark's height.
#pragma once

#include "FieldAccess.h"
#include "Real80.h"

namespace stvor {

// The rear mark's height above sea level, m, for the vertical angle beta0
// (arc minutes) at the distance X from the front mark (km), from the eye's
// height e and the front mark's height h (m) and the spacing d (km):
//   H = e + (d + X) * (beta0 / 3.44 + (h - e) / X + 0.063 * d)
// Steps, each one rounded Real80 operation: s = d + X; q = beta0 / 3.44;
// r = h - e; f = r / X; g = q + f; c = d * 0.063; t = g + c; m = s * t;
// H = e + m. Any lower rear mark gives a smaller angle there, so for the
// lower limit of a good line this is the least height. X = 0 faults in the
// fourth step.
Real80 RearMarkHeight(Real80 eye, Real80 front, Real80 spacing, Real80 distance,
                      Real80 verticalAngle);

// The same from the window's fields, each read once in the order in which
// VerticalAngle meets them: Edit5, Edit6, Edit8, Edit7. Writes nothing.
Real80 ComputeRearMarkHeight(FieldAccess& fields, Real80 verticalAngle);

} // namespace stvor
