#pragma once

#include "FieldAccess.h"
#include "Real80.h"

namespace stvor {

// The vertical angle of the leading line, arc minutes, from the heights of
// the rear mark (Edit4), the observer's eye (Edit5) and the front mark
// (Edit7), m, the distance from the front mark to the point of observation
// (Edit6, km) and the mark spacing (Edit8, km):
//   beta = ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44
// Reads Edit4, Edit5, Edit6, Edit8, Edit7, Edit5, Edit6, Edit8, in that
// order, and writes nothing: the number itself, before any text is made of it.
Real80 ComputeVerticalAngle(FieldAccess& fields);

// ComputeVerticalAngle, its result written as the caption of Label11 as the
// last act. Writes nothing unless every step succeeds.
void VerticalAngle(FieldAccess& fields);

} // namespace stvor
