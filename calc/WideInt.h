// The 128-bit steps of the Real80 arithmetic: a 64 x 64 -> 128-bit product,
// a 128-bit sum or difference and a 128 / 64-bit division, with the short
// forms of shifts that they and the rounding rely on. Where the compiler has a 128-bit integer type
// it does the work; elsewhere (32-bit targets) the same results come from
// 32-bit pieces. STVOR_REAL80_NO_INT128 forces the pieces so that a 64-bit
// host can test them too.
#pragma once

#include "CodeGeneration.h"

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(STVOR_REAL80_NO_INT128)
#define STVOR_WIDE_HAS_INT128 1
#else
#define STVOR_WIDE_HAS_INT128 0
#endif

namespace stvor::wide {

// Shifts whose count is only valid in a range, and a sum that cannot carry:
// each written the way that costs one instruction, with the precondition
// that makes the short form right.

// x >> (n + 1), for n from 0 to 63: in two steps, so that n = 63 gives 0
// rather than a shift by 64 places, which C++ leaves undefined.
constexpr uint64_t ShiftRightPastOne(uint64_t x, uint32_t n) {
    return (x >> 1) >> n;
}

// x << (63 - n), for n from 0 to 63, where ~n & 63 is 63 - n: the count
// comes from n without a subtraction, as x86 takes only its low six bits.
constexpr uint64_t ShiftLeftByComplement(uint64_t x, uint32_t n) {
    return x << (~n & 63);
}

// even + bit, for an even value and a bit of 0 or 1: the sum cannot carry,
// so an OR makes it, and needs no carry chain of its own.
constexpr uint64_t AddToEven(uint64_t even, uint64_t bit) {
    return even | bit;
}

// hi:lo = a * b, exactly.
inline void Mul64To128(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
#if STVOR_WIDE_HAS_INT128
    const unsigned __int128 z = static_cast<unsigned __int128>(a) * b;
    hi = static_cast<uint64_t>(z >> 64);
    lo = static_cast<uint64_t>(z);
#else
    // Schoolbook product of 32-bit halves; the middle sum can carry once.
    const uint64_t a1 = a >> 32, a0 = static_cast<uint32_t>(a);
    const uint64_t b1 = b >> 32, b0 = static_cast<uint32_t>(b);
    const uint64_t p00 = a0 * b0;
    const uint64_t p01 = a0 * b1;
    const uint64_t p10 = a1 * b0;
    const uint64_t p11 = a1 * b1;
    // The middle column: its high half plus the carries go to the top word.
    const uint64_t mid = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
    lo = (mid << 32) | static_cast<uint32_t>(p00);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
#endif
}

// hi:lo = a + b, or a - b when `subtract`, modulo 2^128; the choice by masks,
// as the subtraction is the addition of the two's complement, ~b + 1. aLo
// must be even: the + 1 goes into its lowest bit (AddToEven), which spares
// the wide addition a third operand and its carry chain.
inline void AddOrSub128(uint64_t aHi, uint64_t aLo, uint64_t bHi, uint64_t bLo, bool subtract,
                        uint64_t& hi, uint64_t& lo) {
    const uint64_t mask = uint64_t{0} - static_cast<uint64_t>(subtract);
    const uint64_t aLoPlusOne = AddToEven(aLo, static_cast<uint64_t>(subtract));
#if STVOR_WIDE_HAS_INT128
    using U128 = unsigned __int128;
    const U128 a = (static_cast<U128>(aHi) << 64) | aLoPlusOne;
    const U128 b = (static_cast<U128>(bHi ^ mask) << 64) | (bLo ^ mask);
    const U128 z = a + b;
    hi = static_cast<uint64_t>(z >> 64);
    lo = static_cast<uint64_t>(z);
#else
    lo = aLoPlusOne + (bLo ^ mask);
    hi = aHi + (bHi ^ mask) + static_cast<uint64_t>(lo < aLoPlusOne);
#endif
}

#if !STVOR_WIDE_HAS_INT128
// n / d and its remainder, where n / d nearly always fits 32 bits: then one
// narrow division does it (codegen::DivideNarrow), which on a 32-bit x86 is
// one instruction instead of a call of a general 64-bit division routine.
inline uint64_t Div64By32(uint64_t n, uint32_t d, uint64_t& rem) {
    if ((n >> 32) < d) {
        uint32_t r;
        const uint32_t q = codegen::DivideNarrow(n, d, r);
        rem = r;
        return q;
    }
    const uint64_t q = n / d;
    rem = n - q * d;
    return q;
}
#endif

// Divides hi:lo by `d` and returns the quotient; `rem` gets the remainder.
// Requires hi < d (the quotient fits 64 bits) and the top bit of d set (as
// every normalised significand has), which the pieces path relies on.
inline uint64_t Div128By64(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& rem) {
#if STVOR_WIDE_HAS_INT128
    const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
    const uint64_t q = static_cast<uint64_t>(n / d);
    rem = static_cast<uint64_t>(n) - q * d;
    return q;
#else
    // Long division in base 2^32: two quotient digits, each estimated from
    // the top two numerator digits and the top divisor digit, then corrected
    // (at most twice) with the second divisor digit. Because d is normalised
    // the estimate is never more than 2 too large.
    const uint64_t d1 = d >> 32, d0 = static_cast<uint32_t>(d);
    const uint64_t n1 = lo >> 32, n0 = static_cast<uint32_t>(lo);

    uint64_t r;
    uint64_t q1 = Div64By32(hi, static_cast<uint32_t>(d1), r);
    while ((q1 >> 32) != 0 || q1 * d0 > ((r << 32) | n1)) {
        --q1;
        r += d1;
        if ((r >> 32) != 0) break;
    }
    // The partial remainder is below d, so it fits 64 bits.
    const uint64_t mid = ((hi << 32) | n1) - q1 * d;

    uint64_t q0 = Div64By32(mid, static_cast<uint32_t>(d1), r);
    while ((q0 >> 32) != 0 || q0 * d0 > ((r << 32) | n0)) {
        --q0;
        r += d1;
        if ((r >> 32) != 0) break;
    }
    rem = ((mid << 32) | n0) - q0 * d;
    return (q1 << 32) | q0;
#endif
}

// The reciprocal of a divisor with its top bit set, for dividing by it again
// and again without a division instruction: floor((2^128 - 1) / d) - 2^64,
// which fits 64 bits. Long division one bit at a time, so that it can be
// computed at compile time.
constexpr uint64_t Reciprocal(uint64_t d) {
    // The numerator is (2^64 - 1 - d):(2^64 - 1), its high word below d.
    uint64_t rem = ~d, q = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (rem >> 63) != 0;
        rem = (rem << 1) | 1;
        q <<= 1;
        if (carry || rem >= d) {
            rem -= d;
            q |= 1;
        }
    }
    return q;
}

// As Div128By64 (hi < d, top bit of d set), by multiplying with the divisor's
// `reciprocal`: the estimate from the product is at most one too large or,
// rarely, one too small, as the remainder shows.
inline uint64_t Div128By64(uint64_t hi, uint64_t lo, uint64_t d, uint64_t reciprocal,
                           uint64_t& rem) {
    uint64_t qHi, qLo;
    Mul64To128(reciprocal, hi, qHi, qLo);
    // q = reciprocal * hi + hi:lo, and one more in the high word.
    qLo += lo;
    qHi += hi + static_cast<uint64_t>(qLo < lo) + 1;
    uint64_t r = lo - qHi * d;
    if (r > qLo) {
        --qHi;
        r += d;
    }
    if (r >= d) [[unlikely]] {
        ++qHi;
        r -= d;
    }
    rem = r;
    return qHi;
}

} // namespace stvor::wide
