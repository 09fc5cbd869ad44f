// Scaling by a power of ten, shared by reading and writing number text, so a
// text and the value it came from agree on every rounding step.
#pragma once

#include "Real80.h"

namespace stvor {

// Largest |n| the tables reach: 10^5119.
inline constexpr int kMaxDecimalScale = 5119;

// x multiplied (n > 0) or divided (n < 0) by 10^|n|, in at most three rounded
// steps: by 10^(m mod 32), then 10^(32*((m div 32) mod 16)), then
// 10^(512*(m div 512)), each skipped when its index is 0. |n| <= 5119.
// Masked arithmetic: flags are ORed into `flags`. Any other n stops the
// program (abort): it is a bug of the caller.
Real80 ScaleByPowerOfTen(Real80 x, int n, unsigned& flags);

namespace powers_of_ten {
// Each entry is the Real80 nearest to its exact power.
extern const Real80 kSmall[32];  // 10^k,       k = 0 .. 31
extern const Real80 kMedium[16]; // 10^(32k),   k = 0 .. 15 (entry 0 is 1, never used)
extern const Real80 kLarge[10];  // 10^(512k),  k = 0 .. 9  (entry 0 is 1, never used)
} // namespace powers_of_ten

} // namespace stvor
