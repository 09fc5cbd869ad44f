// The 128-bit steps of the Real80 arithmetic, checked against the definitions
// they compute. Built twice: with the compiler's 128-bit integers and with the
// 64-bit pieces of a 32-bit target.
#include "WideInt.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>

namespace stvor {
namespace {

std::string Hex(uint64_t hi, uint64_t lo) {
    char text[40];
    std::snprintf(text, sizeof text, "%016" PRIX64 ":%016" PRIX64, hi, lo);
    return text;
}

// Divisors where the estimates of a division are least safe: the ends of the
// normalised range, a run of ones, and powers of ten whose reciprocals the
// number conversions keep.
constexpr uint64_t kDivisors[] = {
    0x8000000000000000, // smallest normalised: reciprocal all ones
    0x8000000000000001,
    0xFFFFFFFFFFFFFFFF, // largest: reciprocal 0
    0xFFFFFFFFFFFFFFFE, 0xC000000000000000,
    0xA000000000000000, // 10
    0xC800000000000000, // 100
    0x9C40000000000000, // 10^4
    0xFC6F7C4045812296, // 10^31, rounded
    0xE319A0AEA60E91C7, // 10^512, rounded
};

// (2^64 + v) * d <= 2^128 - 1 < (2^64 + v + 1) * d, in 128-bit words.
TEST(WideInt, ReciprocalIsTheLargestThatKeepsTheProductInRange) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const uint64_t d = i < 10 ? kDivisors[i] : random() | 0x8000000000000000;
        const uint64_t v = wide::Reciprocal(d);
        uint64_t hi, lo;
        wide::Mul64To128(v, d, hi, lo);
        hi += d; // + 2^64 * d; with d <= 2^128 - 1 - this, no wrap
        ASSERT_GE(hi, d) << std::hex << d;
        // One more d must wrap past 2^128 - 1.
        const uint64_t lo2 = lo + d;
        const uint64_t hi2 = hi + (lo2 < lo);
        ASSERT_TRUE(hi2 < hi || (hi2 == 0 && hi != 0)) << std::hex << d << " v " << v;
    }
}

// The division by a reciprocal gives the quotient and remainder of the
// division instruction's route, for dividends across their whole range.
TEST(WideInt, DivisionByReciprocalMatchesLongDivision) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 1000000; ++i) {
        const uint64_t d = i < 10 * 16 ? kDivisors[i % 10] : random() | 0x8000000000000000;
        uint64_t hi;
        switch ((i / 10) % 4) {
        case 0: hi = d - 1; break;                      // the largest quotient
        case 1: hi = random() % 4; break;               // tiny quotients
        case 2: hi = (d - 1) >> (random() % 64); break; // every size between
        default: hi = random() % d; break;
        }
        const uint64_t lo = (i % 3 == 0) ? ~uint64_t{0} : random();
        uint64_t expectedRem, rem;
        const uint64_t expected = wide::Div128By64(hi, lo, d, expectedRem);
        const uint64_t q = wide::Div128By64(hi, lo, d, wide::Reciprocal(d), rem);
        ASSERT_EQ(q, expected) << Hex(hi, lo) << " / " << std::hex << d;
        ASSERT_EQ(rem, expectedRem) << Hex(hi, lo) << " / " << std::hex << d;
    }
}

// a + b and a - b modulo 2^128, against the word-by-word definition; aLo
// with its lowest bit clear, as the subtraction requires.
TEST(WideInt, AddOrSub128CarriesAndBorrowsAcrossTheWords) {
    std::mt19937_64 random(13);
    const uint64_t edges[] = {0, 1, 0x7FFFFFFFFFFFFFFF, 0x8000000000000000, ~uint64_t{0}};
    for (int i = 0; i < 200000; ++i) {
        const auto pick = [&] { return random() % 2 ? edges[random() % 5] : random(); };
        const bool subtract = i % 2 != 0;
        const uint64_t aHi = pick(), aLo = pick() & ~static_cast<uint64_t>(subtract);
        const uint64_t bHi = pick(), bLo = pick();
        uint64_t hi, lo;
        wide::AddOrSub128(aHi, aLo, bHi, bLo, subtract, hi, lo);
        uint64_t expectedLo, expectedHi;
        if (subtract) {
            expectedLo = aLo - bLo;
            expectedHi = aHi - bHi - (aLo < bLo);
        } else {
            expectedLo = aLo + bLo;
            expectedHi = aHi + bHi + (expectedLo < aLo);
        }
        ASSERT_EQ(Hex(hi, lo), Hex(expectedHi, expectedLo))
            << Hex(aHi, aLo) << (subtract ? " - " : " + ") << Hex(bHi, bLo);
    }
}

// The short forms of the shifts and of the sum that cannot carry, against the
// plain arithmetic they stand for, over the whole range of counts that their
// preconditions allow: the ends 0 and 63 are where a short form goes wrong.
TEST(WideInt, ShortFormsMatchThePlainArithmeticWithinTheirPreconditions) {
    std::mt19937_64 random(17);
    const uint64_t patterns[] = {1, 0x8000000000000000, ~uint64_t{0}, 0xA5A5A5A5A5A5A5A5,
                                 random(), random()};
    for (const uint64_t x : patterns) {
        for (uint32_t n = 0; n < 64; ++n) {
            EXPECT_EQ(wide::ShiftRightPastOne(x, n), n == 63 ? 0 : x >> (n + 1))
                << std::hex << x << " >> " << std::dec << n << " + 1";
            EXPECT_EQ(wide::ShiftLeftByComplement(x, n), x << (63 - n))
                << std::hex << x << " << 63 - " << std::dec << n;
        }
        const uint64_t even = x & ~uint64_t{1};
        EXPECT_EQ(wide::AddToEven(even, 0), even);
        EXPECT_EQ(wide::AddToEven(even, 1), even + 1);
    }
}

} // namespace
} // namespace stvor
