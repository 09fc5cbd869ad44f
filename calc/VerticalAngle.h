#pragma once

#include "FieldAccess.h"

namespace stvor {

// The vertical angle of the leading line, arc minutes, written as the caption
// of Label11, from the heights of the rear mark (Edit4), the observer's eye
// (Edit5) and the front mark (Edit7), m, the distance from the front mark to
// the point of observation (Edit6, km) and the mark spacing (Edit8, km):
//   beta = ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44
// Writes nothing unless every step succeeds.
void VerticalAngle(FieldAccess& fields);

} // namespace stvor
