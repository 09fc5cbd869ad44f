#pragma once

#include "FieldAccess.h"
#include "Real80.h"

namespace stvor {

// The distance between the two leading marks, km, from the range of the line
// (Edit1, km), the critical horizontal angle (Edit2, arc minutes) and the
// allowed lateral deviation (Edit3, m):
//   d = D * D / (p * (3.44 / alpha) - D)
// Reads Edit1, Edit2, Edit3 and Edit1 again, in that order, and writes
// nothing: the number itself, before any text is made of it.
Real80 ComputeMarkSpacing(FieldAccess& fields);

// ComputeMarkSpacing, its result written into Edit8 as the last act.
// Writes nothing unless every step succeeds.
void MarkSpacing(FieldAccess& fields);

} // namespace stvor
