#include "FormatResult.h"

#include "Faults.h"
#include "NumberTextTestSupport.h"
#include "ReadNumber.h"

#include <random>
#include <string>

namespace {

using namespace stvor;
using numtext_test::BigInt;
using numtext_test::Describe;
using numtext_test::ScopedDecimalMark;

struct FormatCase {
    const char* value; // the decimal whose nearest Real80 is `bits`, where there is one
    Real80 bits;
    const char* text;
};

// The worked results: the Real80 nearest to each decimal, and its text.
const FormatCase kWorkedCases[] = {
    {"12", Real80::FromBits(0x4002, 0xC000000000000000), "12.0"},
    {"0.05", Real80::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD), "0.1"},
    {"0.25", Real80::FromBits(0x3FFD, 0x8000000000000000), "0.3"},
    // Stored just below 0.35, but the eighteen digits show a 5 at the cut.
    {"0.35", Real80::FromBits(0x3FFD, 0xB333333333333333), "0.4"},
    {"0.95", Real80::FromBits(0x3FFE, 0xF333333333333333), "1.0"},
    {"-0.04", Real80::FromBits(0xBFFA, 0xA3D70A3D70A3D70A), "0.0"},
    {"-0.05", Real80::FromBits(0xBFFA, 0xCCCCCCCCCCCCCCCD), "-0.1"},
    {"-123.45", Real80::FromBits(0xC005, 0xF6E6666666666666), "-123.5"},
    {"123456.75", Real80::FromBits(0x400F, 0xF120600000000000), "123456.8"},
    {"999999999.94", Real80::FromBits(0x401C, 0xEE6B27FFC28F5C29), "999999999.9"},
    {"999999999.95", Real80::FromBits(0x401C, 0xEE6B27FFCCCCCCCD), "1000000000.0"},
    {"1234567890.45", Real80::FromBits(0x401D, 0x932C05A4E6666666), "1234567890.0"},
    {"9999999999.49", Real80::FromBits(0x4020, 0x9502F8FFDF5C28F6), "9999999999.0"},
    {"9999999999.5", Real80::FromBits(0x4020, 0x9502F8FFE0000000), "1E10"},
    {"12000000000", Real80::FromBits(0x4020, 0xB2D05E0000000000), "1.2E10"},
    {"12345678901", Real80::FromBits(0x4020, 0xB7F7070D40000000), "1.23456789E10"},
    {"1e20", Real80::FromBits(0x4041, 0xAD78EBC5AC620000), "1E20"},
    {"1e-5", Real80::FromBits(0x3FEE, 0xA7C5AC471B478423), "0.0"},
    {nullptr, Real80::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1.189731495E4932"}, // largest finite
};

std::string Format(Real80 v) {
    return std::string(FormatResult(v).View());
}

TEST(FormatResult, WorkedResults) {
    const ScopedDecimalMark mark('.');
    for (const FormatCase& c : kWorkedCases)
        EXPECT_EQ(Format(c.bits), c.text) << Describe(c.bits);
}

// The table's bits really are the nearest Real80 to its decimals, judged by
// exact integer arithmetic, so the table tests what it claims to.
TEST(FormatResult, WorkedInputsAreTheNearestToTheirDecimals) {
    for (const FormatCase& c : kWorkedCases) {
        if (c.value == nullptr) continue;
        EXPECT_TRUE(numtext_test::IsNearest(c.bits, numtext_test::ParseDecimal(c.value)))
            << c.value << " " << Describe(c.bits);
    }
}

TEST(FormatResult, DecimalMark) {
    struct MarkCase {
        char mark;
        Real80 bits;
        const char* text;
    };
    const MarkCase cases[] = {
        {',', Real80::FromBits(0x4002, 0xC000000000000000), "12,0"},
        {',', Real80::FromBits(0x4020, 0xB7F7070D40000000), "1,23456789E10"},
        {',', Real80(), "0,0"},
        // An odd mark, so a test cannot pass by writing '.' or ',' anyway.
        {'?', Real80::FromBits(0xC005, 0xF6E6666666666666), "-123?5"},
        {'?', Real80::FromBits(0x4020, 0xB2D05E0000000000), "1?2E10"},
        {'?', Real80::FromBits(0x4020, 0x9502F8FFE0000000), "1E10"}, // no digits after the first
        {'?', Real80::FromBits(0x8000, 0x0000000000000000), "0?0"},
    };
    for (const MarkCase& c : cases) {
        const ScopedDecimalMark mark(c.mark);
        EXPECT_EQ(Format(c.bits), c.text) << Describe(c.bits) << " mark '" << c.mark << "'";
    }
}

// A mark of several bytes is written whole, and the longest text still fits.
TEST(FormatResult, DecimalMarkOfSeveralBytes) {
    struct MarkCase {
        std::string_view mark;
        Real80 bits;
        std::string_view text;
    };
    const MarkCase cases[] = {
        {"\u00B7", Real80::FromBits(0x4002, 0xA99999999999999A), "10\u00B76"},
        {"\u00B7", Real80(), "0\u00B70"},
        {"\u00B7", Real80::FromBits(0x4020, 0xB7F7070D40000000), "1\u00B723456789E10"},
        {"\U0001D107", Real80::FromBits(0xFFFE, 0xFFFFFFFFFFFFFFFF), "-1\U0001D107189731495E4932"},
    };
    for (const MarkCase& c : cases) {
        const ScopedDecimalMark mark(c.mark);
        EXPECT_EQ(Format(c.bits), c.text) << Describe(c.bits);
    }
}

// Classification by the exponent field, and the bit patterns the arithmetic
// never makes: none of them may fail or produce a NaN's digits.
TEST(FormatResult, SpecialAndOddBitPatterns) {
    const ScopedDecimalMark mark('.');
    struct OddCase {
        const char* why;
        Real80 bits;
        const char* text;
    };
    const OddCase cases[] = {
        {"zero", Real80::FromBits(0x0000, 0), "0.0"},
        {"negative zero has no sign", Real80::FromBits(0x8000, 0), "0.0"},
        {"smallest denormal", Real80::FromBits(0x0000, 1), "0.0"},
        {"negative denormal", Real80::FromBits(0x8000, 0x7FFFFFFFFFFFFFFF), "0.0"},
        {"pseudo-denormal (integer bit set, field 0)", Real80::FromBits(0x8000, 0x8000000000000000),
         "0.0"},
        {"infinity", Real80::FromBits(0x7FFF, 0x8000000000000000), "INF"},
        {"negative infinity", Real80::FromBits(0xFFFF, 0x8000000000000000), "-INF"},
        {"pseudo-infinity (integer bit clear)", Real80::FromBits(0x7FFF, 0), "INF"},
        {"pseudo-NaN (integer bit clear) counts as infinity",
         Real80::FromBits(0xFFFF, 0x4000000000000001), "-INF"},
        {"quiet NaN", Real80::FromBits(0x7FFF, 0xC000000000000000), "NAN"},
        {"negative NaN drops its sign", Real80::FromBits(0xFFFF, 0xC000000000000000), "NAN"},
        {"signalling NaN", Real80::FromBits(0x7FFF, 0x8000000000000001), "NAN"},
        // Unnormals (integer bit clear, field neither 0 nor 32767) are shown
        // at the value their bits denote.
        {"unnormal worth 6", Real80::FromBits(0x4002, 0x6000000000000000), "6.0"},
        {"negative unnormal worth -6", Real80::FromBits(0xC002, 0x6000000000000000), "-6.0"},
        {"unnormal worth 12.5", Real80::FromBits(0x4003, 0x6400000000000000), "12.5"},
        {"pseudo-zero", Real80::FromBits(0x4002, 0), "0.0"},
        {"unnormal below the normal range", Real80::FromBits(0x0001, 1), "0.0"},
        {"unnormal of the largest field", Real80::FromBits(0x7FFE, 0x7FFFFFFFFFFFFFFF),
         "5.948657477E4931"},
    };
    for (const OddCase& c : cases)
        EXPECT_EQ(Format(c.bits), c.text) << c.why << " " << Describe(c.bits);
}

TEST(FormatResult, Rounding) {
    const ScopedDecimalMark mark('.');
    struct RoundCase {
        const char* why;
        const char* value; // read through ReadNumber
        const char* text;
    };
    const RoundCase cases[] = {
        {"carry through every kept digit", "99.96", "100.0"},
        {"negative half rounds away from zero", "-2.25", "-2.3"},
        {"below half", "2.2499", "2.2"},
        {"k = 0 with a 5: the single digit 1", "0.06", "0.1"},
        {"k = 0 below 5: zero", "0.0499", "0.0"},
        {"k < 0: zero", "0.001", "0.0"},
        {"negative tiny value shows no sign", "-1e-300", "0.0"},
        {"one", "1", "1.0"},
        {"ten integer digits keep no decimal", "1234567890.96", "1234567891.0"},
        {"exponent form cuts trailing zeros", "10000000000", "1E10"},
        {"exponent form rounds at the tenth digit", "12345678905", "1.234567891E10"},
        {"carry into the exponent form", "99999999999", "1E11"},
        {"longest exponent text", "-1.234567891e4000", "-1.234567891E4000"},
        {"longest fixed text", "-9999999999.4", "-9999999999.0"},
        {"tiny but normal", "3.4e-4932", "0.0"},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(Format(ReadNumber(c.value)), c.text) << c.why << ": " << c.value;
}

// |text - value| <= half a unit of the last place the text can show, judged
// exactly. The unit is 10^-1 in the fixed form up to nine integer digits, 1
// with ten, and the tenth significant digit in the exponent form. A little
// slack admits the rounding of the eighteen-digit step near a tie.
::testing::AssertionResult WithinHalfAUnit(Real80 value, const std::string& text) {
    const numtext_test::Decimal shown = numtext_test::ParseDecimal(text);
    int unit;
    const size_t e = text.find('E');
    if (e != std::string::npos) {
        unit = std::stoi(text.substr(e + 1)) - 9;
    } else {
        const size_t point = text.find('.');
        const size_t integerDigits = point - (text[0] == '-' ? 1 : 0);
        unit = integerDigits >= 10 ? 0 : -1;
    }
    const int q = value.ExponentField() - 16383 - 63;
    const int a = std::max(0, -q);
    const int b = std::max({0, -shown.exponent, -unit});
    BigInt t = shown.digits;
    t.ShiftLeft(a).MulPowerOfTen(shown.exponent + b);
    BigInt v(value.Significand());
    v.ShiftLeft(q + a).MulPowerOfTen(b);
    BigInt difference = Compare(t, v) >= 0 ? t.Minus(v) : v.Minus(t);
    difference.MulSmall(200000000);
    BigInt limit(1);
    limit.ShiftLeft(a).MulPowerOfTen(unit + b).MulSmall(100000001);
    if (Compare(difference, limit) <= 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(value) << " written as " << text;
}

Real80 RandomFinite(std::mt19937_64& random) {
    const uint16_t sign = (random() & 1) != 0 ? 0x8000 : 0;
    uint16_t field;
    switch (random() % 4) {
    case 0: field = static_cast<uint16_t>(random() % 0x7FFE + 1); break;     // anywhere
    case 1: field = static_cast<uint16_t>(16383 - 8 + random() % 48); break; // shown with digits
    case 2: field = static_cast<uint16_t>(16383 + 30 + random() % 8); break; // around 10^10
    default:
        field = static_cast<uint16_t>(random() % 2 == 0 ? 1 + random() % 8 : 0x7FFE - random() % 8);
    }
    uint64_t sig = random() | (uint64_t{1} << 63);
    if (random() % 8 == 0) sig &= ~uint64_t{0} << (random() % 64); // short significands
    return Real80::FromBits(static_cast<uint16_t>(sign | field), sig);
}

// Every text written for a finite value reads back as a number, exponent
// form included, never shows a minus before a zero, fits the text's capacity,
// and lies within half a unit of the value.
TEST(FormatResult, EveryFiniteTextReadsBackAndIsCorrectlyCut) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(99);
    for (int trial = 0; trial < 30000; ++trial) {
        const Real80 v = RandomFinite(random);
        const std::string text = Format(v);
        ASSERT_LE(text.size(), ResultText::kCapacity) << Describe(v);
        ASSERT_NE(text, "-0.0") << Describe(v);
        ASSERT_EQ(text[0] == '-', v.Sign() && text != "0.0") << Describe(v) << " " << text;
        try {
            ReadNumber(text);
        } catch (const EConvertError& fault) {
            FAIL() << Describe(v) << ": " << fault.Message();
        }
        ASSERT_TRUE(WithinHalfAUnit(v, text));
    }
}

// The same with the other marks: the text written reads back under that mark.
TEST(FormatResult, TextsReadBackUnderTheSameMark) {
    std::mt19937_64 random(5);
    for (char m : {',', '?'}) {
        const ScopedDecimalMark mark(m);
        for (int trial = 0; trial < 3000; ++trial) {
            const Real80 v = RandomFinite(random);
            const std::string text = Format(v);
            EXPECT_NO_THROW(ReadNumber(text)) << text;
        }
    }
}

// Whatever the ten bytes, formatting returns a text and never throws.
TEST(FormatResult, NeverFailsWhateverTheBits) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(3);
    for (int trial = 0; trial < 30000; ++trial) {
        const Real80 v =
            Real80::FromBits(static_cast<uint16_t>(random()), random() >> (random() % 64));
        std::string text;
        ASSERT_NO_THROW(text = Format(v)) << Describe(v);
        ASSERT_FALSE(text.empty()) << Describe(v);
        ASSERT_LE(text.size(), ResultText::kCapacity) << Describe(v);
    }
}

} // namespace
