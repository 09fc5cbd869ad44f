// The sum of two finite nonzero Real80 values: the smaller magnitude aligned
// to the larger, then added to or subtracted from it, then rounded once.
// Internal; inline so that the public operations carry no extra call.
#pragma once

#include "CodeGeneration.h"
#include "Real80Rounding.h"
#include "Real80Special.h"
#include "WideInt.h"

namespace stvor::arithmetic {

// |X| + |Y|, or |X| - |Y| when `subtract`, for |X| >= |Y| (Y `dist` places
// below X), exactly, then normalised and rounded once. Both magnitudes are
// taken one place down in a 128-bit word, its top bit free for the carry of
// a sum, so that the sum and the difference are one addition (of Y or of its
// two's complement) and one normalisation by any number of places left.
// Below 64 places Y fits the word exactly; further down it is jammed to a
// sticky bit, and then the result is at most two places short of X, so the
// bits that decide its rounding are still exact.
template <Ties ties = Ties::Select>
STVOR_ALWAYS_INLINE Real80 AddMagnitudes(SignBit signZ, int32_t expX, uint64_t sigX, uint32_t dist,
                                         uint64_t sigY, bool subtract, unsigned& flags) {
    uint64_t yHi = sigY, yLo = 0;
    if (dist < 64) [[likely]] {
        yHi = wide::ShiftRightPastOne(sigY, dist);
        yLo = wide::ShiftLeftByComplement(sigY, dist);
    } else {
        ShiftRightJam(yHi, yLo, static_cast<int32_t>(dist) + 1);
    }
    uint64_t hi, lo; // X's low word is even, as the subtraction requires
    wide::AddOrSub128(sigX >> 1, sigX << 63, yHi, yLo, subtract, hi, lo);
    return NormRoundPack<ties>(signZ, expX + 1, hi, lo, flags);
}

// a + b of two finite nonzero operands with true exponents (denormals
// already normalised), b's sign the effective one. Which operand is the
// larger, and whether their magnitudes add or subtract, are as random as the
// figures, so both are settled by selects (conditional moves, where the
// target has enough registers for them) rather than by branches. `ties`
// is how its rounding meets an exact half (Real80Rounding.h); the sum's own
// is the select, and the benchmarks measure the branch beside it.
template <Ties ties = Ties::Select>
STVOR_ALWAYS_INLINE Real80 AddFinite(SignBit signA, int32_t expA, uint64_t sigA, SignBit signB,
                                     int32_t expB, uint64_t sigB, unsigned& flags) {
    // X is the larger magnitude, Y the smaller; the result has X's sign. The
    // order comes from one wide comparison (exponent, then significand, its
    // borrow taken into the exponents' difference).
    const int32_t expDiff = expA - expB;
    const bool swap = expDiff - static_cast<int32_t>(sigA < sigB) < 0;
    const uint64_t sigX = swap ? sigB : sigA, sigY = swap ? sigA : sigB;
    const int32_t expX = swap ? expB : expA;
    const uint32_t dist = static_cast<uint32_t>(expDiff < 0 ? -expDiff : expDiff);
    const SignBit signZ = swap ? signB : signA;
    return AddMagnitudes<ties>(signZ, expX, sigX, dist, sigY, signA != signB, flags);
}

// a + b: the finite path for normal operands, the special cases for any
// other.
template <Ties ties = Ties::Select>
STVOR_ALWAYS_INLINE Real80 Add(Real80 a, Real80 b, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (!BothNormal(expA, sigA, expB, sigB)) [[unlikely]]
        return AddSpecial(a, b).Join(flags);
    return AddFinite<ties>(SignOf(a), expA, sigA, SignOf(b), expB, sigB, flags);
}

// The addend that makes a - b a sum: -b, the sign change being exact,
// except a NaN, which the x87 takes as given when it chooses between two
// NaNs. A select, not a branch.
constexpr Real80 Subtrahend(Real80 b) {
    const bool nan = IsNaN(b.ExponentField(), b.Significand());
    return Real80::FromBits(static_cast<uint16_t>(b.SignExp() ^ (nan ? 0u : kSignBit)),
                            b.Significand());
}

} // namespace stvor::arithmetic
