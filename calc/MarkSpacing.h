#pragma once

#include "FieldAccess.h"

namespace stvor {

// The distance between the two leading marks, km, from the range of the line
// (Edit1, km), the critical horizontal angle (Edit2, arc minutes) and the
// allowed lateral deviation (Edit3, m), written into Edit8:
//   d = D * D / (p * (3.44 / alpha) - D)
// Writes nothing unless every step succeeds.
void MarkSpacing(FieldAccess& fields);

} // namespace stvor
