#include "PowerOfTen.h"

#include "NumberTextTestSupport.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace stvor;
using numtext_test::BigInt;
using numtext_test::NearestToInteger;
using numtext_test::SameBits;

// Recomputes every table entry from the exact integer power, rounded once to
// nearest-even, and compares bit for bit. A table built by multiplying rounded
// entries drifts by an ulp somewhere in the medium and large tables.
TEST(PowerOfTenTables, EveryEntryIsTheNearestToItsExactPower) {
    struct Table {
        const char* name;
        const Real80* entries;
        int count;
        int step; // entry k is 10^(step * k)
    };
    const Table tables[] = {
        {"small", powers_of_ten::kSmall, 32, 1},
        {"medium", powers_of_ten::kMedium, 16, 32},
        {"large", powers_of_ten::kLarge, 10, 512},
    };
    for (const Table& table : tables) {
        for (int k = 0; k < table.count; ++k) {
            const Real80 expected = NearestToInteger(BigInt::PowerOfTen(table.step * k));
            EXPECT_PRED_FORMAT2(SameBits, table.entries[k], expected)
                << table.name << " entry " << k << " (10^" << table.step * k << ")";
        }
    }
}

// The generator of the tables: their definitions as PowerOfTen.cpp holds
// them, each entry found from the exact integer power alone. To make them
// again, run stvor_calc_tests with --gtest_also_run_disabled_tests and
// --gtest_filter=PowerOfTenTables.DISABLED_PrintsTheTables.
// The test above checks that the tables in the code are these.
std::string TableDefinition(const char* name, int count, int step) {
    std::string text = "constexpr Real80 " + std::string(name) + "[" + std::to_string(count) +
                       "] = {\n";
    for (int k = 0; k < count; ++k) {
        const Real80 entry = NearestToInteger(BigInt::PowerOfTen(step * k));
        char line[96];
        std::snprintf(line, sizeof line, "    Real80::FromBits(0x%04X, 0x%016llX), // 1e%d\n",
                      static_cast<unsigned>(entry.SignExp()),
                      static_cast<unsigned long long>(entry.Significand()), step * k);
        text += line;
    }
    return text + "};\n";
}

TEST(PowerOfTenTables, DISABLED_PrintsTheTables) {
    std::printf("%s\n%s\n%s", TableDefinition("kSmall", 32, 1).c_str(),
                TableDefinition("kMedium", 16, 32).c_str(),
                TableDefinition("kLarge", 10, 512).c_str());
}

// 10^0 .. 10^27 are exact (5^27 < 2^64); from 10^28 on the entries are rounded.
TEST(PowerOfTenTables, SmallPowersUpTo27AreExact) {
    for (int k = 0; k < 32; ++k) {
        const Real80 entry = powers_of_ten::kSmall[k];
        // entry = sig * 2^shift; exact when that equals 10^k as integers.
        const int shift = entry.ExponentField() - 16383 - 63;
        BigInt value(entry.Significand());
        BigInt power = BigInt::PowerOfTen(k);
        if (shift >= 0) {
            value.ShiftLeft(shift);
        } else {
            power.ShiftLeft(-shift);
        }
        const bool exact = Compare(value, power) == 0;
        EXPECT_EQ(exact, k <= 27) << "10^" << k;
    }
}

// Scaling cases with exact expected bits and the flags that matter to callers.
struct ScaleCase {
    const char* why;
    Real80 x;
    int n;
    Real80 expected;
    bool overflow;
};

const ScaleCase kScaleCases[] = {
    // Basic
    {"zero scale is the identity", Real80::FromBits(0x3FFF, 0xC000000000000000), 0,
     Real80::FromBits(0x3FFF, 0xC000000000000000), false},
    {"one small step", Real80::FromBits(0x3FFF, 0x8000000000000000), 5,
     Real80::FromBits(0x400F, 0xC350000000000000), false},
    {"a dividing step", Real80::FromBits(0x4005, 0x8400000000000000), -1, // 66 / 10
     Real80::FromBits(0x4001, 0xD333333333333333), false},
    {"medium index alone (small index 0)", Real80::FromBits(0x3FFF, 0x8000000000000000), 32,
     Real80::FromBits(0x4069, 0x9DC5ADA82B70B59E), false},
    {"large index alone", Real80::FromBits(0x3FFF, 0x8000000000000000), 512,
     Real80::FromBits(0x46A3, 0xE319A0AEA60E91C7), false},
    // Rounding: 3 * 10^31 rounds twice (10^31 itself is rounded), landing one
    // unit below the nearest Real80 to 3e31.
    {"3 * 10^31", Real80::FromBits(0x4000, 0xC000000000000000), 31,
     Real80::FromBits(0x4067, 0xBD539D303420D9F0), false},
    // Overflow
    {"10^4932 fits", Real80::FromBits(0x3FFF, 0x8000000000000000), 4932,
     Real80::FromBits(0x7FFE, 0xD72CB2A95C7EF6CD), false},
    {"10^4933 overflows", Real80::FromBits(0x3FFF, 0x8000000000000000), 4933,
     Real80::FromBits(0x7FFF, 0x8000000000000000), true},
    // Underflow: three divisions, the last one into the denormal range.
    {"10^-4940 is denormal", Real80::FromBits(0x3FFF, 0x8000000000000000), -4940,
     Real80::FromBits(0x0000, 0x0000000663278E62), false},
    {"10^-4999 is zero", Real80::FromBits(0x3FFF, 0x8000000000000000), -4999, Real80(), false},
    {"the deepest scale", Real80::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), -5119,
     Real80::FromBits(0x3D92, 0x84857EE0A887A791), false}, // about 1.19e-187
};

TEST(ScaleByPowerOfTen, Cases) {
    for (const ScaleCase& c : kScaleCases) {
        unsigned flags = 0;
        const Real80 r = ScaleByPowerOfTen(c.x, c.n, flags);
        EXPECT_PRED_FORMAT2(SameBits, r, c.expected) << c.why;
        EXPECT_EQ((flags & kOverflow) != 0, c.overflow) << c.why;
        EXPECT_EQ(flags & kInvalid, 0u) << c.why;
    }
}

// Flags are ORed in, never cleared: a caller collects them over many steps.
TEST(ScaleByPowerOfTen, AddsToTheCallersFlags) {
    unsigned flags = kOverflow;
    ScaleByPowerOfTen(Real80::FromBits(0x3FFF, 0x8000000000000000), 1, flags);
    EXPECT_NE(flags & kOverflow, 0u);
}

// A scale beyond the tables is a caller's bug: the program stops rather than
// read a factor from past their end. (Death tests need a fork; the Windows
// build's tests under Wine leave them out.)
#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(ScaleByPowerOfTenDeathTest, StopsBeyondTheTables) {
    const Real80 one = Real80::FromBits(0x3FFF, 0x8000000000000000);
    unsigned flags = 0;
    EXPECT_DEATH(ScaleByPowerOfTen(one, kMaxDecimalScale + 1, flags), "");
    EXPECT_DEATH(ScaleByPowerOfTen(one, -kMaxDecimalScale - 1, flags), "");
    EXPECT_DEATH(ScaleByPowerOfTen(one, 1 << 20, flags), "");
}
#endif

#if STVOR_TEST_HAVE_X87
// Against the processor: the same factors applied by the x87 unit, smallest
// first, over seeded random values and every scale the tables reach.
TEST(ScaleByPowerOfTen, MatchesTheX87StepByStep) {
    using numtext_test::X87;
    std::mt19937_64 random(20240611);
    for (int n = -kMaxDecimalScale; n <= kMaxDecimalScale; ++n) {
        for (int trial = 0; trial < 4; ++trial) {
            const uint16_t field = static_cast<uint16_t>(random() % 0x7FFE + 1);
            const uint64_t sig = random() | (uint64_t{1} << 63);
            const Real80 x = Real80::FromBits(field, sig);
            const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
            Real80 expected = x;
            unsigned expectedFlags = 0;
            const Real80 factors[3] = {powers_of_ten::kSmall[m % 32],
                                       powers_of_ten::kMedium[(m / 32) % 16],
                                       powers_of_ten::kLarge[m / 512]};
            for (const Real80& f : factors) {
                if (f == powers_of_ten::kSmall[0]) continue;
                expected = n > 0 ? X87::Mul(expected, f, expectedFlags)
                                 : X87::Div(expected, f, expectedFlags);
            }
            unsigned flags = 0;
            const Real80 r = ScaleByPowerOfTen(x, n, flags);
            ASSERT_PRED_FORMAT2(SameBits, r, expected)
                << "x " << numtext_test::Describe(x) << ", n " << n;
            ASSERT_EQ(flags & (kOverflow | kInvalid), expectedFlags & (kOverflow | kInvalid))
                << "n " << n;
        }
    }
}
#endif

} // namespace
