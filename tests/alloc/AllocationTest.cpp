// Reading a field and writing a result run on every click; neither may touch
// the heap (only the message of a failed reading may). Counted, not assumed.
#include "AllocationCounter.h"

#include "DecimalMark.h"
#include "Faults.h"
#include "FormatResult.h"
#include "ReadNumber.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace stvor {
namespace {

using test::AllocationScope;

// Restores the DecimalMark that a case changed.
class AllocationTest : public ::testing::Test {
protected:
    ~AllocationTest() override { SetDecimalMark('.'); }
};

// Without this, a counter that the linker bypassed would pass every case:
// the core's own failure message must be seen allocating.
TEST_F(AllocationTest, CounterSeesTheCoresAllocations) {
    const std::string text(200, 'x'); // longer than any in-place string
    AllocationScope scope;
    EXPECT_THROW(ReadNumber(text), EConvertError);
    EXPECT_GE(scope.Allocations(), 1u);
}

TEST_F(AllocationTest, ReadNumberAllocatesNothingOnSuccess) {
    // Every path of the reading: integers, fractions, the 20-digit mantissa
    // beyond any exact integer, blanks, signs, exponents of every size,
    // denormal and zero results, and texts far longer than an in-place string.
    const std::string manyBlanks = std::string(300, ' ') + "7" + std::string(300, ' ');
    const std::string longFraction = "0." + std::string(400, '0') + "1";
    const std::string longMantissa = std::string(1000, '9') + "e-999";
    const std::string_view texts[] = {
        "30",
        "3",
        "100",
        "10.6",
        "0.063",
        "-123.45",
        "12345678901234567890",
        "  7  ",
        "1e-4940",
        ".",
        "-.",
        "+.5",
        "5.",
        "007",
        "1e",
        "1e+",
        "1E5",
        "1e0004",
        "1e4932",
        "0e4999",
        "1e-4999",
        "3e31",
        "-0",
        manyBlanks,
        longFraction,
        longMantissa,
    };
    for (const std::string_view text : texts) {
        AllocationScope scope;
        const Real80 value = ReadNumber(text);
        EXPECT_EQ(scope.Allocations(), 0u) << "'" << text << "'";
        (void)value;
    }
}

TEST_F(AllocationTest, ReadNumberAllocatesNothingWithAnotherDecimalMark) {
    SetDecimalMark(',');
    for (const std::string_view text : {"1,5", "-0,063", ",", "12345678901,5e-3"}) {
        AllocationScope scope;
        (void)ReadNumber(text);
        EXPECT_EQ(scope.Allocations(), 0u) << "'" << text << "'";
    }
}

TEST_F(AllocationTest, FormatResultAllocatesNothingForAnyBits) {
    // The classes of the exponent field and the significand that take their
    // own way through the formatting, then random bits of every kind.
    const Real80 values[] = {
        Real80(),                                     // +0
        Real80::FromBits(0x8000, 0),                  // -0
        Real80::FromBits(0x0000, 0x0000000000000001), // smallest denormal
        Real80::FromBits(0x0000, 0x8000000000000000), // pseudo-denormal
        Real80::FromBits(0x0001, 0x8000000000000000), // smallest normal
        Real80::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), // largest finite
        Real80::FromBits(0xFFFE, 0xFFFFFFFFFFFFFFFF), // its negative: longest text
        Real80::FromBits(0x7FFF, 0x8000000000000000), // +infinity
        Real80::FromBits(0xFFFF, 0x8000000000000000), // -infinity
        Real80::FromBits(0xFFFF, 0xC000000000000000), // the default NaN
        Real80::FromBits(0x7FFF, 0x0000000000000001), // pseudo-NaN
        Real80::FromBits(0x4000, 0x0000000000000000), // unnormal (integer bit clear)
        FromInt64(12),
        FromInt64(-12345678901),
        FromInt64(9999999999),
        ReadNumber("0.35"),
        ReadNumber("9999999999.5"),
        ReadNumber("1e20"),
        ReadNumber("1e-5"),
    };
    for (const Real80 value : values) {
        AllocationScope scope;
        const ResultText text = FormatResult(value);
        EXPECT_EQ(scope.Allocations(), 0u) << text.View();
    }

    std::mt19937_64 random(7);
    std::size_t allocations = 0;
    for (int i = 0; i < 20000; ++i) {
        const Real80 value =
            Real80::FromBits(static_cast<uint16_t>(random()), static_cast<uint64_t>(random()));
        AllocationScope scope;
        (void)FormatResult(value);
        allocations += scope.Allocations();
    }
    EXPECT_EQ(allocations, 0u);
}

TEST_F(AllocationTest, FormatResultAllocatesNothingWithAnotherDecimalMark) {
    SetDecimalMark(',');
    AllocationScope scope;
    (void)FormatResult(FromInt64(12));
    (void)FormatResult(FromInt64(12345678901));
    EXPECT_EQ(scope.Allocations(), 0u);
}

} // namespace
} // namespace stvor
