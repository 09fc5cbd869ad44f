// FormatAllDigits: every digit that the result text is cut from.
#include "FormatResult.h"

#include "NumberTextTestSupport.h"
#include "ReadNumber.h"
#include "X87FormatResult.h"

#include <random>
#include <string>

namespace {

using namespace stvor;
using numtext_test::Describe;
using numtext_test::ScopedDecimalMark;

std::string AllDigits(Real80 value) {
    return std::string(FormatAllDigits(value).View());
}

Real80 PowerOfTwo(int exponent) {
    return Real80::FromBits(static_cast<uint16_t>(16383 + exponent), uint64_t{1} << 63);
}

// Values whose eighteen digits are exact (a whole number below 10^18, or a
// power of two that a power of ten up to 10^27 scales exactly), so the text
// can be known without the code under test.
TEST(FormatAllDigits, ExactValues) {
    const ScopedDecimalMark mark('.');
    const struct {
        Real80 value;
        const char* text;
    } cases[] = {
        {FromInt64(1), "1.0"},
        {FromInt64(12), "12.0"},
        {FromInt64(-12), "-12.0"},
        {PowerOfTwo(-1), "0.5"},
        {Real80::FromBits(0x400F, 0xF120600000000000), "123456.75"},
        {Real80::FromBits(0xC00F, 0xF120600000000000), "-123456.75"},
        {FromInt64(100000000000000000), "100000000000000000.0"}, // 18 integer digits: fixed
        {FromInt64(999999999999999999), "999999999999999999.0"},
        {FromInt64(1000000000000000000), "1E18"}, // 19: exponent form
        {FromInt64(2500000000000000000), "2.5E18"},
        // 2^64 = 18446744073709551616: its 18 digits, the last one rounded.
        {PowerOfTwo(64), "1.84467440737095516E19"},
        {PowerOfTwo(-11), "0.00048828125"},  // three zeros after the mark: still fixed
        {PowerOfTwo(-14), "6.103515625E-5"}, // four: exponent form with its minus sign
        {Real80::FromBits(0x8000 | (16383 - 14), uint64_t{1} << 63), "-6.103515625E-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllDigits(c.value), c.text) << Describe(c.value);
}

TEST(FormatAllDigits, ShowsWhatTheCutHides) {
    const ScopedDecimalMark mark('.');
    const struct {
        Real80 value;
        const char* text;
        const char* cut; // what FormatResult shows of it
    } cases[] = {
        // Just below 0.35 (by 2e-21): eighteen digits round up to 35 exactly.
        {Real80::FromBits(0x3FFD, 0xB333333333333333), "0.35", "0.4"},
        // A spacing of 24 m, far below the cut's 0.05 km.
        {ReadNumber("0.024"), "0.024", "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AllDigits(c.value), c.text) << Describe(c.value);
        EXPECT_EQ(FormatResult(c.value).View(), c.cut) << Describe(c.value);
    }
    // The largest finite value, 1.18973149535723176502...E4932: its scaling by
    // 10^-4914 is rounded, so only the last of the eighteen digits may differ.
    const std::string largest = AllDigits(Real80::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF));
    EXPECT_EQ(largest.size(), 24u) << largest;
    EXPECT_EQ(largest.substr(0, 18), "1.1897314953572317") << largest;
    EXPECT_EQ(largest.substr(19), "E4932") << largest;
}

TEST(FormatAllDigits, ZerosAndSpecialsAreWrittenAsTheResultTextHasThem) {
    const ScopedDecimalMark mark('.');
    const Real80 patterns[] = {
        Real80::FromBits(0x0000, 0),                  // zero
        Real80::FromBits(0x8000, 0),                  // negative zero
        Real80::FromBits(0x0000, 1),                  // denormal
        Real80::FromBits(0x8000, 0x8000000000000000), // pseudo-denormal
        Real80::FromBits(0x0005, 0x0000000000000001), // unnormal below the normal range
        Real80::FromBits(0x4000, 0),                  // unnormal zero
        Real80::FromBits(0x7FFF, 0x8000000000000000), // infinity
        Real80::FromBits(0xFFFF, 0x8000000000000000), // negative infinity
        Real80::FromBits(0x7FFF, 0xC000000000000000), // NaN
        Real80::FromBits(0xFFFF, 0x0000000000000001), // pseudo-infinity
    };
    for (Real80 value : patterns)
        EXPECT_EQ(AllDigits(value), FormatResult(value).View()) << Describe(value);
    // An unnormal in range is the value its bits denote: here 3.
    EXPECT_EQ(AllDigits(Real80::FromBits(0x4001, 0x6000000000000000)), "3.0");
    // One that normalises to exponent field 1 is the smallest normal, 2^-16382,
    // with all its digits, not a zero: the lowest field that is still in range.
    EXPECT_EQ(AllDigits(Real80::FromBits(0x0002, 0x4000000000000000)), "3.36210314311209351E-4932");
}

TEST(FormatAllDigits, UsesTheDecimalMark) {
    for (std::string_view mark : {",", "\xC2\xB7"}) { // a comma, a middle dot
        const ScopedDecimalMark scoped(mark);
        const std::string m(mark);
        EXPECT_EQ(AllDigits(Real80::FromBits(0x400F, 0xF120600000000000)), "123456" + m + "75");
        EXPECT_EQ(AllDigits(FromInt64(12)), "12" + m + "0");
        EXPECT_EQ(AllDigits(PowerOfTwo(-14)), "6" + m + "103515625E-5");
        EXPECT_EQ(AllDigits(FromInt64(1000000000000000000)), "1E18");
        EXPECT_EQ(AllDigits(Real80::FromBits(0, 0)), "0" + m + "0");
    }
}

// Every finite text reads back, within the eighteen digits' own precision,
// at every magnitude.
TEST(FormatAllDigits, ReadsBackCloseToTheValue) {
    const ScopedDecimalMark mark(',');
    std::mt19937_64 random(20261225);
    const Real80 tolerance = ReadNumber("1e-17");
    std::size_t longest = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto exponent = static_cast<uint16_t>(1 + random() % 0x7FFE);
        const uint64_t significand = random() | uint64_t{1} << 63;
        const Real80 value = Real80::FromBits(exponent | (random() & 0x8000), significand);
        const std::string text = AllDigits(value);
        longest = std::max(longest, text.size());
        ASSERT_LE(text.size(), 29u) << text;
        Real80 back;
        try {
            back = ReadNumber(text);
        } catch (const std::exception&) {
            FAIL() << text << " does not read back, " << Describe(value);
        }
        unsigned flags = 0;
        const Real80 error = masked::Div(masked::Sub(back, value, flags), value, flags);
        const Real80 magnitude = error.Sign() ? -error : error;
        ASSERT_TRUE(Less(magnitude, tolerance)) << text << " for " << Describe(value);
    }
    EXPECT_GE(longest, 24u); // the long forms did occur
}

#if defined(STVOR_HAVE_X87)
// The text the documented rules make of the eighteen digits that the same
// steps give on the host's x87 unit.
std::string ExpectedText(const x87::EighteenDigits& computed, bool negative) {
    std::string digits = computed.digits;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0.0";
    const int p = computed.p - static_cast<int>(first);
    digits = digits.substr(first);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int count = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (p >= -3 && p <= 18) {
        // Appended piece by piece: the cross compiler warns falsely of
        // overlapping copies in a chain of string sums.
        if (p <= 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-p), '0');
            text += digits;
        } else {
            text.append(digits, 0, static_cast<std::size_t>(std::min(p, count)));
            if (count < p) text.append(static_cast<std::size_t>(p - count), '0');
            text += '.';
            if (count > p) {
                text.append(digits, static_cast<std::size_t>(p));
            } else {
                text += '0';
            }
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(p - 1);
    }
    return text;
}

// The digits and the form against the same steps done on the x87 unit, at
// every magnitude and most densely where the fixed form ends on either side.
TEST(FormatAllDigits, IsTheX87StepsDigitsInTheDocumentedForm) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(25122026);
    for (int i = 0; i < 40000; ++i) {
        const uint16_t exponent = i % 2 ? static_cast<uint16_t>(1 + random() % 0x7FFE)
                                        : static_cast<uint16_t>(16383 - 20 + random() % 90);
        const Real80 value =
            Real80::FromBits(exponent | (random() & 0x8000), random() | uint64_t{1} << 63);
        const auto computed = x87::EighteenDigitsOnX87(value, numtext_test::ExactPowerTables());
        ASSERT_TRUE(computed.has_value()) << Describe(value);
        ASSERT_EQ(AllDigits(value), ExpectedText(*computed, value.Sign())) << Describe(value);
    }
}
#endif

} // namespace
