#include "FormatResult.h"

#include "Faults.h"
#include "NumberTextTestSupport.h"
#include "ReadNumber.h"
#include "X87FormatResult.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace stvor;
using numtext_test::BigInt;
using numtext_test::Describe;
using numtext_test::ExactPowerTables;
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

#if defined(STVOR_HAVE_X87)
// The text the steps give on the x87 unit, with "." as the mark; empty for
// an unnormal.
std::optional<std::string> FormatOnX87(Real80 v) {
    return x87::FormatResultOnX87(v, ".", ExactPowerTables());
}
#endif

// The core's text is exactly the x87 steps' text (where the host has the unit).
::testing::AssertionResult SameTextAsX87(Real80 v, const std::string& text) {
#if defined(STVOR_HAVE_X87)
    const std::optional<std::string> expected = FormatOnX87(v);
    if (expected && *expected != text) {
        return ::testing::AssertionFailure()
               << Describe(v) << " written as " << text << ", the x87 steps give " << *expected;
    }
#else
    (void)v;
    (void)text;
#endif
    return ::testing::AssertionSuccess();
}

// The shape of a text: the exponent form's first digit is never 0, and its
// kept digits never end in 0; the fixed form's integer part has no leading 0.
::testing::AssertionResult WellFormed(Real80 v, std::string_view text) {
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    if (rest == "INF" || rest == "NAN") return ::testing::AssertionSuccess();
    const std::size_t e = rest.find('E');
    bool good;
    if (e != std::string_view::npos) {
        const std::string_view mantissa = rest.substr(0, e);
        good = !mantissa.empty() && mantissa[0] >= '1' && mantissa[0] <= '9' &&
               mantissa.back() != '0' && mantissa.back() != '.';
    } else {
        const std::size_t point = rest.find('.');
        good = point != std::string_view::npos && point >= 1 && point + 2 == rest.size() &&
               (point == 1 || rest[0] != '0');
    }
    if (good) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(v) << " written as " << text;
}

TEST(FormatResult, WorkedResults) {
    const ScopedDecimalMark mark('.');
    for (const FormatCase& c : kWorkedCases)
        EXPECT_EQ(Format(c.bits), c.text) << Describe(c.bits);
}

TEST(FormatResult, WorkedResultsAreTheX87Steps) {
    const ScopedDecimalMark mark('.');
    for (const FormatCase& c : kWorkedCases)
        EXPECT_TRUE(SameTextAsX87(c.bits, c.text));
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

// The eighteen digits decide the cut: values just below, at and just above a
// tie of the eighteenth digit and of the shown digit, and values where the
// estimate of the decimal exponent is one too small, so that the digits are
// rounded twice (to nineteen, then by the division by ten, to eighteen). x is
// |v| scaled to eighteen digits (nineteen where the estimate is short), as
// the scaling step rounds it.
struct EighteenDigitCase {
    const char* why;
    Real80 bits;
    const char* text;
};

const EighteenDigitCase kEighteenDigitCases[] = {
    // A tie of the eighteenth digit, the shown digit hanging on it: x =
    // 149999999999999999 + 31/64, + 1/2 (to even: up), + 33/64.
    {"just below a tie of the 18th digit", Real80::FromBits(0x3FFC, 0x9999999999999974), "0.1"},
    {"a tie of the 18th digit, to even", Real80::FromBits(0x3FFC, 0x9999999999999975), "0.2"},
    {"just above a tie of the 18th digit", Real80::FromBits(0x3FFC, 0x9999999999999976), "0.2"},
    // The digits 149999999999999999|46875: rounded once, 0.1; rounded through
    // nineteen digits first, 0.2.
    {"0.15 less 40 units: a second rounding would show 0.2",
     Real80::FromBits(0x3FFC, 0x9999999999999972), "0.1"},
    // Eighteen digits 249999999999999999 and 250000000000000001 around the
    // shown digit's tie; seventeen would give 25000000000000000 for both.
    {"just below a tie of the shown digit", Real80::FromBits(0x3FFC, 0xFFFFFFFFFFFFFFB6), "0.2"},
    {"just above a tie of the shown digit", Real80::FromBits(0x3FFD, 0x8000000000000025), "0.3"},
    // -5.0499999999999999876: 504999999999999999 in eighteen digits, but
    // 50500000000000000 in seventeen.
    {"-5.05 less a little: the 18th digit keeps it below the tie",
     Real80::FromBits(0xC001, 0xA19999999999997D), "-5.0"},
    // Between 10 and 16 the estimate of p is one short: nineteen digits,
    // 1004999999999999994 + 7/16 and + 9/16, then the division by ten.
    {"short estimate, fixed form: rounds to ...994, then to ...999.4",
     Real80::FromBits(0x4002, 0xA0CCCCCCCCCCCC8D), "10.0"},
    {"short estimate, fixed form: rounds to ...995, then to even ...000",
     Real80::FromBits(0x4002, 0xA0CCCCCCCCCCCC8E), "10.1"},
    // The same around 12345678905: x = 1234567890499999994 + 1/2 (to even
    // ...994) and + 5/8 (up to ...995, then to even 1234567890500000000).
    {"short estimate, exponent form: a tie to even below",
     Real80::FromBits(0x4020, 0xB7F7070E3FFFFFC5), "1.23456789E10"},
    {"short estimate, exponent form: up, then a tie to even above",
     Real80::FromBits(0x4020, 0xB7F7070E3FFFFFC6), "1.234567891E10"},
    {"short estimate, exponent form: eighteen digits just below the shown tie",
     Real80::FromBits(0x4020, 0xB7F7070E3FFFFF94), "1.23456789E10"},
    {"short estimate, exponent form: eighteen digits just above the shown tie",
     Real80::FromBits(0x4020, 0xB7F7070E4000006B), "1.234567891E10"},
    // From 2^3322 the estimate is right by 416/65536 only: a constant one less
    // would make it short, and the second rounding would carry these
    // 1234567890499999994.6... up to 1.234567891E1000.
    {"a binade whose estimate is right only just, below the tie",
     Real80::FromBits(0x4CF9, 0x96577741EF6E6A81), "1.23456789E1000"},
    {"a binade whose estimate is right only just, above the tie",
     Real80::FromBits(0x4CF9, 0x96577741EF6E6A84), "1.234567891E1000"},
    // 2^14015: an estimate one too large would give 0.861765752E4219.
    {"a binade whose estimate is right only just", Real80::FromBits(0x76BE, 0x8000000000000000),
     "8.617657524E4218"},
};

TEST(FormatResult, EighteenDigits) {
    const ScopedDecimalMark mark('.');
    for (const EighteenDigitCase& c : kEighteenDigitCases) {
        EXPECT_EQ(Format(c.bits), c.text) << c.why << " " << Describe(c.bits);
        EXPECT_TRUE(SameTextAsX87(c.bits, c.text)) << c.why;
    }
}

// A tie of the shown digit on the eighteen digits, in both forms, read from
// texts: just below, at and just above it.
TEST(FormatResult, TiesOfTheShownDigit) {
    const ScopedDecimalMark mark('.');
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"98765432104.9999999", "9.87654321E10"},
        {"98765432105", "9.876543211E10"},
        {"98765432105.0000001", "9.876543211E10"},
        {"1234.0499999999999", "1234.0"},
        {"1234.05", "1234.1"},
        {"-1234.0500000000001", "-1234.1"},
        {"9999999999.4999999", "9999999999.0"},
        {"9999999999.5", "1E10"},
    };
    for (const auto& c : cases) {
        const Real80 v = ReadNumber(c.value);
        EXPECT_EQ(Format(v), c.text) << c.value << " " << Describe(v);
        EXPECT_TRUE(SameTextAsX87(v, c.text)) << c.value;
    }
}

// One unit in the last place up or down, across binade boundaries; finite
// positive normal values only.
Real80 NextUp(Real80 v) {
    if (v.Significand() == ~uint64_t{0})
        return Real80::FromBits(static_cast<uint16_t>(v.SignExp() + 1), uint64_t{1} << 63);
    return Real80::FromBits(v.SignExp(), v.Significand() + 1);
}
Real80 NextDown(Real80 v) {
    if (v.Significand() == uint64_t{1} << 63)
        return Real80::FromBits(static_cast<uint16_t>(v.SignExp() - 1), ~uint64_t{0});
    return Real80::FromBits(v.SignExp(), v.Significand() - 1);
}

// At and next to every power of ten the format holds: the estimate of the
// decimal exponent is one short for some of them and right for others, and
// either way the text is the power itself, "1E<k>" or the fixed form, with
// no leading zero; and it is the x87 steps' text.
TEST(FormatResult, AtAndNextToEveryPowerOfTen) {
    const ScopedDecimalMark mark('.');
    for (int k = -4931; k <= 4932; ++k) {
        const Real80 power = ReadNumber("1e" + std::to_string(k));
        std::string expected;
        if (k >= 10) {
            expected = "1E" + std::to_string(k);
        } else if (k >= 0) {
            expected = "1" + std::string(static_cast<std::size_t>(k), '0') + ".0";
        } else {
            expected = k == -1 ? "0.1" : "0.0";
        }
        Real80 below = power, above = power;
        for (int step = 0; step < 3; ++step) {
            for (const Real80 v : {below, above}) {
                if (v.ExponentField() == 0 || v.ExponentField() == 0x7FFF) continue;
                const std::string text = Format(v);
                ASSERT_EQ(text, expected) << "1e" << k << ": " << Describe(v);
                ASSERT_TRUE(WellFormed(v, text));
                ASSERT_TRUE(SameTextAsX87(v, text));
                const std::string negative = Format(-v);
                ASSERT_EQ(negative, k >= -1 ? "-" + expected : expected) << Describe(-v);
            }
            below = NextDown(below);
            above = NextUp(above);
        }
    }
}

// The first and the last value of every binade: where the estimate, taken
// from the binary exponent alone, changes; an estimate one too large shows
// here as a leading 0.
TEST(FormatResult, EveryBinadeEnd) {
    const ScopedDecimalMark mark('.');
    for (unsigned field = 1; field < 0x7FFF; ++field) {
        for (const uint64_t sig : {uint64_t{1} << 63, ~uint64_t{0}}) {
            const Real80 v = Real80::FromBits(static_cast<uint16_t>(field), sig);
            const std::string text = Format(v);
            ASSERT_TRUE(WellFormed(v, text));
            ASSERT_TRUE(SameTextAsX87(v, text));
        }
    }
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
// is well formed, lies within half a unit of the value, and is exactly the
// text of the same steps on the x87 unit.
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
        ASSERT_TRUE(WellFormed(v, text));
        ASSERT_TRUE(SameTextAsX87(v, text));
    }
}

// The same with the other marks: the text written reads back under that
// mark, and is the x87 steps' text with that mark.
TEST(FormatResult, TextsReadBackUnderTheSameMark) {
    std::mt19937_64 random(5);
    for (char m : {',', '?'}) {
        const ScopedDecimalMark mark(m);
        for (int trial = 0; trial < 3000; ++trial) {
            const Real80 v = RandomFinite(random);
            const std::string text = Format(v);
            EXPECT_NO_THROW(ReadNumber(text)) << text;
#if defined(STVOR_HAVE_X87)
            const std::optional<std::string> expected =
                x87::FormatResultOnX87(v, std::string_view(&m, 1), ExactPowerTables());
            if (expected) {
                EXPECT_EQ(text, *expected) << Describe(v);
            }
#endif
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

// The text's buffer holds exactly its capacity; one character more is a bug
// of the formatting, and the program stops instead of writing past the end.
TEST(ResultText, HoldsItsCapacity) {
    ResultText text;
    for (std::size_t i = 0; i < ResultText::kCapacity; ++i)
        text.Append(static_cast<char>('a' + i % 26));
    ASSERT_EQ(text.View().size(), ResultText::kCapacity);
    EXPECT_EQ(text.View().substr(0, 3), "abc");
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(ResultTextDeathTest, StopsBeyondItsCapacity) {
    EXPECT_DEATH(
        {
            ResultText text;
            text.Append(std::string(ResultText::kCapacity, '9'));
            text.Append('9');
        },
        "");
    EXPECT_DEATH(
        {
            ResultText text;
            text.Append(std::string(ResultText::kCapacity + 1, '9'));
        },
        "");
}
#endif

} // namespace
