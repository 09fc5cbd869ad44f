// The constants of the leading-line formulas, as the Real80 nearest to each
// decimal (the same bits that reading "3.44" and "0.063" gives).
#pragma once

#include "Real80.h"

namespace stvor {

// Arc minutes per milliradian (metres per kilometre).
inline constexpr Real80 kArcMinutesPerMil = Real80::FromBits(0x4000, 0xDC28F5C28F5C28F6); // 3.44
// Correction per kilometre of mark spacing.
inline constexpr Real80 kSpacingCorrection = Real80::FromBits(0x3FFB, 0x810624DD2F1A9FBE); // 0.063

} // namespace stvor
