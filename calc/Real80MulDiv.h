// The product and the quotient of two finite nonzero Real80 values: the
// exact double-width result of the significands, rounded once. Internal;
// inline so that the public operations carry no extra call.
#pragma once

#include "CodeGeneration.h"
#include "Real80Rounding.h"
#include "Real80Special.h"
#include "WideInt.h"

namespace stvor::arithmetic {

STVOR_ALWAYS_INLINE Real80 MulFinite(SignBit signZ, int32_t expA, uint64_t sigA, int32_t expB,
                                     uint64_t sigB, unsigned& flags) {
    uint64_t hi, lo;
    wide::Mul64To128(sigA, sigB, hi, lo);
    // The product of two values in [1, 2) lies in [1, 4): its top bit is 126
    // or 127.
    const uint32_t shift = static_cast<uint32_t>(~hi >> 63); // 1 when below 2
    hi = (hi << shift) | ((lo >> 63) & shift);
    lo <<= shift;
    const int32_t exp = expA + expB - (kBias - 1) - static_cast<int32_t>(shift);
    return RoundPack(signZ, exp, hi, lo, flags);
}

// A divisor's significand, with its reciprocal when the same divisor is used
// again and again (a power of ten), so that the division needs no division
// instruction; 0 for none.
struct Divisor {
    uint64_t sig;
    uint64_t reciprocal = 0;
};

// 64 quotient bits from one 128 / 64 division, and the remainder for the
// rounding bits.
STVOR_ALWAYS_INLINE Real80 DivFinite(SignBit signZ, int32_t expA, uint64_t sigA, int32_t expB,
                                     Divisor b, unsigned& flags) {
    const uint64_t sigB = b.sig;
    // A quotient below 1 takes one more numerator bit.
    const uint32_t below = sigA < sigB;
    const uint64_t hi = sigA >> (below ^ 1);
    const uint64_t lo = (sigA << 63) & (uint64_t{0} - (below ^ 1));
    const int32_t exp = expA - expB + kBias - static_cast<int32_t>(below);
    uint64_t rem;
    const uint64_t q = b.reciprocal != 0 ? wide::Div128By64(hi, lo, sigB, b.reciprocal, rem)
                                         : wide::Div128By64(hi, lo, sigB, rem);
    // The remainder against half the divisor gives the rounding bit (rem >=
    // sigB - rem) and whether anything lies below it.
    const uint64_t rest = sigB - rem;
    const uint64_t extra =
        (static_cast<uint64_t>(rem >= rest) << 63) | static_cast<uint64_t>(rem != 0 && rem != rest);
    return RoundPack(signZ, exp, q, extra, flags);
}

// a * b and a / b: the finite path for normal operands, the special cases
// for any other. A divisor used again and again may bring its reciprocal.
STVOR_ALWAYS_INLINE Real80 Mul(Real80 a, Real80 b, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (!BothNormal(expA, sigA, expB, sigB)) [[unlikely]]
        return MulSpecial(a, b).Join(flags);
    return MulFinite(SignOf(a) ^ SignOf(b), expA, sigA, expB, sigB, flags);
}

STVOR_ALWAYS_INLINE Real80 Div(Real80 a, Real80 b, uint64_t reciprocal, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (!BothNormal(expA, sigA, expB, sigB)) [[unlikely]]
        return DivSpecial(a, b).Join(flags);
    return DivFinite(SignOf(a) ^ SignOf(b), expA, sigA, expB, {sigB, reciprocal}, flags);
}

STVOR_ALWAYS_INLINE Real80 Div(Real80 a, Real80 b, unsigned& flags) {
    return Div(a, b, 0, flags);
}

} // namespace stvor::arithmetic
