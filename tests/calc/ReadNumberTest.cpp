/*
 * Checks ReadNumber from two sides: tables of texts with fixed expected bits or an expected fault,
 * and random or edge texts whose results are worked out a second way. The table cases set a
 * decimal mark, call the reader, and compare either the bits or the message of the EConvertError
 * it throws. For the generated texts the reference is exact big-integer arithmetic where the
 * nearest value is due, and elsewhere a slow reader, PlainRead, that repeats the same rounded
 * steps one by one. The mark is state outside the ReadNumber call, so tests that depend on it hold
 * a ScopedDecimalMark while they read.
 */
#include "ReadNumber.h"

#include "Faults.h"
#include "LeadingLineConstants.h"
#include "NumberTextTestSupport.h"
#include "PowerOfTen.h"

#include <optional>
#include <random>
#include <string>

namespace {

using namespace stvor;
using numtext_test::Describe;
using numtext_test::SameBits;
using numtext_test::ScopedDecimalMark;

// Outcome of one reading. When `fails` is true the checks never look at `bits`.
struct Expected {
    bool fails;
    Real80 bits;
};
// The first argument carries the sign in its top bit and the biased exponent below it, the second
// the 64-bit significand with its leading one written out. 30 is (0x4003, 0xF000000000000000): the
// exponent is 0x4003 - 0x3FFF = 4, the significand 1.875, and 1.875 * 16 = 30.
constexpr Expected Bits(uint16_t signExp, uint64_t significand) {
    return {false, Real80::FromBits(signExp, significand)};
}
constexpr Expected Fails() {
    return {true, Real80()};
}

// One row of a table. `text` is a view with its own length, so a row can hold a NUL if it gives
// the length itself.
struct ReadCase {
    char mark;
    std::string_view text;
    Expected expected;
    const char* why;
};

// Builds the exact message a failed reading must carry. The text is appended by its length, so a
// NUL or a broken UTF-8 sequence in it stays in the expected message.
std::string MessageFor(std::string_view text) {
    std::string message(1, '\'');
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

// Reads `text` under `mark` and checks the bits, or the conversion fault with
// the whole text in its message. Any other fault is a failure: reading never
// raises an arithmetic fault.
void CheckRead(char mark, std::string_view text, const Expected& expected, const char* why) {
    // ReadNumber takes no mark argument, so the mark must be in force before the call. The object
    // lives to the end of the function.
    const ScopedDecimalMark scopedMark(mark);
    // Shortens the text for the trace alone: beyond 80 characters the first 40 are shown. The
    // comparison of messages below still uses the whole text.
    const std::string shown =
        text.size() > 80 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
    // Attached to each failure reported from here to the end of the function, including those
    // added in the handlers.
    SCOPED_TRACE(::testing::Message() << why << ": \"" << shown << "\" (" << text.size()
                                      << " characters), mark '" << mark << "'");
    try {
        const Real80 r = ReadNumber(text);
        if (expected.fails) {
            ADD_FAILURE() << "read as " << Describe(r) << ", expected a conversion fault";
        } else {
            // Compared as bits because a numeric comparison would take -0 for 0, and the tables
            // tell the two apart.
            EXPECT_PRED_FORMAT2(SameBits, r, expected.bits);
        }
    } catch (const EConvertError& fault) {
        // A fault on a text that should have been read is reported with the value expected. Its
        // message is not compared then.
        if (!expected.fails) {
            ADD_FAILURE() << "conversion fault, expected " << Describe(expected.bits);
        } else {
            EXPECT_EQ(fault.Message(), MessageFor(text));
        }
    } catch (const Exception& fault) {
        // Handlers are tried in order, so what arrives here was not a conversion fault. It fails
        // the case even where `expected.fails` is set.
        ADD_FAILURE() << fault.ClassName() << ": " << fault.Message();
    }
}

// Takes the array by reference so that N is deduced from it: a row added to a table is run without
// a count to keep in step.
template <size_t N> void CheckAll(const ReadCase (&cases)[N]) {
    for (const ReadCase& c : cases)
        CheckRead(c.mark, c.text, c.expected, c.why);
}

// The grammar with one rule per row. A mantissa needs a digit or a mark, so "." reads as zero
// while an empty text does not, and an exponent letter with no digits after it counts as exponent
// 0.
const ReadCase kBasicCases[] = {
    {'.', "30", Bits(0x4003, 0xF000000000000000), "a whole number"},
    {'.', "10.6", Bits(0x4002, 0xA99999999999999A), "digits after the mark scale down"},
    {'.', "-123.45", Bits(0xC005, 0xF6E6666666666666), "minus sign"},
    {'.', "+7", Bits(0x4001, 0xE000000000000000), "plus sign"},
    {'.', "  7  ", Bits(0x4001, 0xE000000000000000), "blanks on both sides"},
    {'.', ".5", Bits(0x3FFE, 0x8000000000000000), "no digits before the mark"},
    {'.', "5.", Bits(0x4001, 0xA000000000000000), "no digits after the mark"},
    {'.', "007", Bits(0x4001, 0xE000000000000000), "leading zeros"},
    {'.', "0", Bits(0x0000, 0x0000000000000000), "zero"},
    {'.', "-0", Bits(0x8000, 0x0000000000000000), "a minus sign on zero gives negative zero"},
    {'.', ".", Bits(0x0000, 0x0000000000000000), "a lone mark is a mantissa worth zero"},
    {'.', "-.", Bits(0x8000, 0x0000000000000000), "minus and a lone mark: negative zero"},
    {'.', "+.", Bits(0x0000, 0x0000000000000000), "plus and a lone mark: zero"},
    {'.', ".e5", Bits(0x0000, 0x0000000000000000), "a lone mark takes an exponent too"},
    {'.', "1e0004", Bits(0x400C, 0x9C40000000000000), "exponent with leading zeros"},
    {'.', "1E5", Bits(0x400F, 0xC350000000000000), "capital exponent letter"},
    {'.', "1e", Bits(0x3FFF, 0x8000000000000000), "exponent letter without digits: exponent 0"},
    {'.', "1e+", Bits(0x3FFF, 0x8000000000000000), "exponent sign without digits"},
    {'.', "1e-", Bits(0x3FFF, 0x8000000000000000), "negative exponent sign without digits"},
    {'.', "1.5e-3", Bits(0x3FF5, 0xC49BA5E353F7CED9), "fraction and negative exponent"},
    {'.', "3.44", Bits(0x4000, 0xDC28F5C28F5C28F6), "the arc-minute constant"},
    {'.', "0.063", Bits(0x3FFB, 0x810624DD2F1A9FBE), "the spacing correction constant"},
    {'.', "1e0000000000000004", Bits(0x400C, 0x9C40000000000000),
     "any number of leading exponent zeros"},
    {'.', "  -0.5e+1  ", Bits(0xC001, 0xA000000000000000), "everything at once"},
};
// Expected bits are those of the rounded steps, which are not always the nearest Real80. For
// 18446744073709551617 the first 19 digits times ten give 18446744073709551610 exactly. Adding 7
// makes 2^64 + 1, halfway between 2^64 and 2^64 + 2, and the tie goes to the even significand,
// 2^64. Changing the order or number of roundings can change these rows.
const ReadCase kRoundingCases[] = {
    {'.', "3e31", Bits(0x4067, 0xBD539D303420D9F0),
     "10^31 is itself rounded: one ulp below the nearest"},
    {'.', "1e28", Bits(0x405C, 0x813F3978F8940984), "first rounded small power"},
    {'.', "1e-28", Bits(0x3FA1, 0xFD87B5F28300CA0E), "division by a rounded power"},
    {'.', "0.1", Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), "inexact"},
    {'.', "0.35", Bits(0x3FFD, 0xB333333333333333), "nearest lies below 0.35"},
    {'.', "1844674407370955161", Bits(0x403B, 0xCCCCCCCCCCCCCCC8),
     "largest accumulator the integer route takes a digit onto"},
    {'.', "18446744073709551615", Bits(0x403E, 0xFFFFFFFFFFFFFFFF),
     "2^64 - 1: the last digit through a rounded step, still exact"},
    {'.', "18446744073709551616", Bits(0x403F, 0x8000000000000000), "2^64"},
    {'.', "18446744073709551617", Bits(0x403F, 0x8000000000000000), "2^64 + 1: a tie, to even"},
    {'.', "18446744073709551619", Bits(0x403F, 0x8000000000000002),
     "2^64 + 3: a tie, to even, upwards"},
    {'.', "99999999999999999999", Bits(0x4041, 0xAD78EBC5AC620000), "twenty nines"},
    {'.', "123456789012345678901234567890", Bits(0x405F, 0xC77487FB61B9F076),
     "thirty digits: every step after the 19th rounds"},
    {'.', "0.000000000000000000000000000001", Bits(0x3F9B, 0xA2425FF75E14FC31),
     "thirty digits after the mark"},
    {'.', "1.000000000000000000000000000001", Bits(0x3FFE, 0xFFFFFFFFFFFFFFFF),
     "rounded accumulator, then divided: lands just below one"},
    {'.', "9007199254740993", Bits(0x4034, 0x8000000000000400),
     "2^53 + 1: exact here, unlike in a double"},
};
// Overflow comes out as the conversion fault, not as an infinity. In the row just below the
// largest finite value, 17 digits follow the mark, so the scale is 4932 - 17 = 4915, applied as
// 10^19, 10^288 and 10^4608.
const ReadCase kOverflowCases[] = {
    {'.', "1e4932", Bits(0x7FFE, 0xD72CB2A95C7EF6CD), "fits"},
    {'.', "1e4933", Fails(), "overflow in the scaling"},
    {'.', "-1e4933", Fails(), "negative overflow"},
    {'.', "1.19e4932", Fails(), "just above the largest finite value"},
    {'.', "1.18973149535723176e4932", Bits(0x7FFE, 0xFFFFFFFFFFFFFFB0),
     "just below the largest finite value"},
    {'.', "1e4999", Fails(), "largest exponent, overflows"},
};
// Underflow is no fault: the result shrinks to a denormal or to a zero that keeps its sign. The
// smallest denormal is 2^-16445, about 3.65e-4951, so 1e-4950 is 2.74 of these units and rounds to
// 3, while 1e-4952 is 0.03 of one and rounds to zero.
const ReadCase kUnderflowCases[] = {
    {'.', "1e-4940", Bits(0x0000, 0x0000000663278E62), "denormal"},
    {'.', "1e-4950", Bits(0x0000, 0x0000000000000003), "a few units of the smallest denormal"},
    {'.', "1e-4952", Bits(0x0000, 0x0000000000000000), "below half the smallest denormal"},
    {'.', "1e-4999", Bits(0x0000, 0x0000000000000000), "zero"},
    {'.', "-1e-4999", Bits(0x8000, 0x0000000000000000), "negative zero"},
    {'.', "0e4999", Bits(0x0000, 0x0000000000000000), "zero mantissa with the largest exponent"},
    {'.', "0e-4999", Bits(0x0000, 0x0000000000000000), "zero mantissa with the smallest exponent"},
};
// Each row must raise the conversion fault. A hex escape in C++ takes in as many hex digits as
// follow it, so "\x09" and "7" are separate literals: joined in one they would form a single
// escape. The NUL row gives its length of 2 because a view made from the bare literal would stop
// at the NUL and leave "7", a valid number.
const ReadCase kBadInputCases[] = {
    {'.', "", Fails(), "empty"},
    {'.', " ", Fails(), "a blank"},
    {'.', "     ", Fails(), "blanks"},
    {'.', "+", Fails(), "a sign alone"},
    {'.', "-", Fails(), "a sign alone"},
    {'.', " - ", Fails(), "a sign between blanks"},
    {'.', "- 7", Fails(), "blank between sign and digits"},
    {'.', "7 7", Fails(), "blank inside the digits"},
    {'.', "1 000", Fails(), "blank as thousands separator"},
    {'.',
     "\x09"
     "7",
     Fails(), "leading tab"},
    {'.',
     "7\x09"
     "",
     Fails(), "trailing tab"},
    {'.',
     "\x0A"
     "",
     Fails(), "line break"},
    {'.',
     "7\x0D"
     "\x0A"
     "",
     Fails(), "line break after the number"},
    {'.',
     "\xA0"
     "7",
     Fails(), "no-break space"},
    {'.', "abc", Fails(), "letters"},
    {'.', "7m", Fails(), "a unit"},
    {'.', "INF", Fails(), "infinity"},
    {'.', "-inf", Fails(), "infinity"},
    {'.', "NAN", Fails(), "not a number"},
    {'.', "nan", Fails(), "not a number"},
    {'.', "0x10", Fails(), "hexadecimal"},
    {'.', "0x1p3", Fails(), "hexadecimal float"},
    {'.', "$10", Fails(), "hexadecimal with a dollar prefix"},
    {'.', "1e5000", Fails(), "exponent above 4999"},
    {'.', "1e-5000", Fails(), "exponent below -4999"},
    {'.', "0e5000", Fails(), "exponent above 4999 even for zero"},
    {'.', "1e05000", Fails(), "leading zeros do not hide 5000"},
    {'.', "1e50000", Fails(), "long exponent"},
    {'.', "1,5", Fails(), "comma while the mark is a point"},
    {'.', "1.5.", Fails(), "second mark"},
    {'.', "1..5", Fails(), "second mark"},
    {'.', "++1", Fails(), "two signs"},
    {'.', "+-1", Fails(), "two signs"},
    {'.', "1e++5", Fails(), "two exponent signs"},
    {'.', "1e5.", Fails(), "mark in the exponent"},
    {'.', "1e5e5", Fails(), "second exponent"},
    {'.', "e5", Fails(), "exponent without mantissa"},
    {'.', "E", Fails(), "exponent letter alone"},
    {'.', "-e", Fails(), "sign and exponent letter"},
    {'.', "1e 5", Fails(), "blank after the exponent letter"},
    {'.', "1 e5", Fails(), "blank before the exponent letter"},
    {'.', "1d5", Fails(), "another exponent letter"},
    {'.',
     std::string_view("7\x00"
                      "",
                      2),
     Fails(), "a NUL character"},
};
// The mark in force is the sole one accepted: a point fails under a comma, and both fail under
// '?', which shows that neither is built into the reader. In "1,23456789E10" eight digits follow
// the mark, so the scale is 10 - 8 = 2 and the value 123456789 * 100.
const ReadCase kDecimalMarkCases[] = {
    {',', "1,5", Bits(0x3FFF, 0xC000000000000000), "comma mark"},
    {',', "1.5", Fails(), "a point is no mark then"},
    {',', ",5", Bits(0x3FFE, 0x8000000000000000), "lone comma mark before digits"},
    {',', "-,", Bits(0x8000, 0x0000000000000000), "minus and lone comma: negative zero"},
    {',', "12,0", Bits(0x4002, 0xC000000000000000), "what the writer gives for 12"},
    {',', "1,23456789E10", Bits(0x4020, 0xB7F7070D00000000), "exponent form with a comma"},
    {'?', "1?5", Bits(0x3FFF, 0xC000000000000000), "an odd mark"},
    {'?', "-123?45", Bits(0xC005, 0xF6E6666666666666), "an odd mark"},
    {'?', "?", Bits(0x0000, 0x0000000000000000), "odd lone mark"},
    {'?', "1.5", Fails(), "point with an odd mark"},
    {'?', "1,5", Fails(), "comma with an odd mark"},
    {'?', "1?5?", Fails(), "second odd mark"},
};

TEST(ReadNumber, Basic) {
    CheckAll(kBasicCases);
}
TEST(ReadNumber, Rounding) {
    CheckAll(kRoundingCases);
}
TEST(ReadNumber, Overflow) {
    CheckAll(kOverflowCases);
}
TEST(ReadNumber, Underflow) {
    CheckAll(kUnderflowCases);
}
TEST(ReadNumber, BadInput) {
    CheckAll(kBadInputCases);
}
TEST(ReadNumber, DecimalMark) {
    CheckAll(kDecimalMarkCases);
}

// A mark outside ASCII takes several bytes of the field's UTF-8: the whole
// character is the mark, and any part of it is no character of a number.
TEST(ReadNumber, DecimalMarkOfSeveralBytes) {
    // Like ReadCase, but with the mark as text, since a single char cannot hold a mark of several
    // bytes.
    struct Case {
        std::string_view mark;
        std::string_view text;
        Expected expected;
        const char* why;
    };
    const Case cases[] = {
        {"\u00B7", "1\u00B75", Bits(0x3FFF, 0xC000000000000000), "middle dot"},
        {"\u00B7", "-123\u00B745", Bits(0xC005, 0xF6E6666666666666), "middle dot"},
        {"\u00B7", "\u00B75E1", Bits(0x4001, 0xA000000000000000), "lone middle dot before digits"},
        {"\u00B7", "\u00B7", Bits(0x0000, 0x0000000000000000), "lone middle dot"},
        {"\u00B7", "1.5", Fails(), "a point is no mark then"},
        {"\u00B7", "1\xC2", Fails(), "the first byte of the mark alone"},
        {"\u00B7",
         "1\xC2"
         "5",
         Fails(), "the first byte of the mark, then a digit"},
        {"\u00B7",
         "1\xB7"
         "5",
         Fails(), "the last byte of the mark alone"},
        // A text ends where it ends, whatever bytes follow it in memory: a
        // mark there (a longer text read before into the same buffer) is
        // no part of it.
        {"\u00B7", std::string_view("1\u00B75").substr(0, 1), Bits(0x3FFF, 0x8000000000000000),
         "a mark after the end"},
        {"\u00B7", std::string_view("1\u00B75").substr(0, 2), Fails(),
         "the text ends inside the mark, the rest of which follows in memory"},
        {"\u00B7", "1\u00B75\u00B7", Fails(), "second mark"},
        {"\u00B7", "1\u00B85", Fails(), "another character with the same first byte"},
        {"\u066B", "1\u066B5", Bits(0x3FFF, 0xC000000000000000), "Arabic decimal separator"},
        {"\U0001D107", "2\U0001D10725", Bits(0x4000, 0x9000000000000000), "a mark of four bytes"},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so one row's mark is gone before the next row sets its own.
        const ScopedDecimalMark scopedMark(c.mark);
        SCOPED_TRACE(c.why);
        // Other exceptions are not caught here. They leave the test body, which googletest reports
        // as a failure.
        try {
            const Real80 r = ReadNumber(c.text);
            if (c.expected.fails)
                ADD_FAILURE() << "read as " << Describe(r) << ", expected a conversion fault";
            else
                EXPECT_PRED_FORMAT2(SameBits, r, c.expected.bits);
        } catch (const EConvertError& fault) {
            EXPECT_TRUE(c.expected.fails) << fault.Message();
            // Also holds for rows with half a mark: the stray byte must come back in the message
            // unchanged.
            EXPECT_EQ(fault.Message(), MessageFor(c.text));
        }
    }
}

// Texts too long to write out: a head, a run of zeros, a middle, another run,
// a tail.
std::string Zeros(const char* head, int zeros, const char* middle = "", int zeros2 = 0,
                  const char* tail = "") {
    // A count of zero adds nothing, so `middle` can serve as the tail: Zeros("1", 4933, "e-4933")
    // is a one, 4933 zeros and the exponent.
    return head + std::string(static_cast<size_t>(zeros), '0') + middle +
           std::string(static_cast<size_t>(zeros2), '0') + tail;
}

TEST(ReadNumber, LongTexts) {
    // Owns its text, unlike ReadCase: these strings are built at run time, and a view of the
    // temporary Zeros returns would dangle.
    struct LongCase {
        std::string text;
        Expected expected;
        const char* why;
    };
    // The scale is the exponent minus the count of digits after the mark, and the mantissa is
    // accumulated before any scaling. With 300 zeros before the mark and 120 after it, the
    // mantissa is 10^420 and the scale -4999 - 120 = -5119, giving 10^-4699. One more zero leaves
    // the value the same but makes the scale -5120, where the result is zero. "1." with 4933 zeros
    // fails because its mantissa reaches 10^4933 before the division that would bring it back to
    // one.
    const LongCase cases[] = {
        {Zeros("1", 4932), Bits(0x7FFE, 0xD72CB2A95C7EF6CD), "mantissa of 4933 digits fits"},
        {Zeros("1", 4933), Fails(), "mantissa of 4934 digits overflows"},
        {Zeros("1", 4933, "e-4933"), Fails(),
         "the mantissa overflows though the exponent would bring the value back"},
        {Zeros("1.", 4933), Fails(), "the mantissa overflows though its value is one"},
        {Zeros("1", 300, ".", 120, "e-4999"), Bits(0x0305, 0x9943C6BB385A8C99),
         "scale -5119, the deepest the tables reach"},
        {Zeros("1", 300, ".", 121, "e-4999"), Bits(0x0000, 0x0000000000000000),
         "scale -5120 gives zero, though the value is in range"},
        {Zeros("-1", 300, ".", 121, "e-4999"), Bits(0x8000, 0x0000000000000000),
         "scale -5120 keeps the sign"},
        {Zeros("0.", 100000, "5"), Bits(0x0000, 0x0000000000000000),
         "a fraction far longer than any scale"},
        {Zeros("  ", 0, "7", 0, std::string(300, ' ').c_str()), Bits(0x4001, 0xE000000000000000),
         "many trailing blanks"},
        {Zeros("1", 500, " x"), Fails(), "the message carries a long text whole"},
    };
    for (const LongCase& c : cases)
        CheckRead('.', c.text, c.expected, c.why);
}

// Sets no mark, because an empty text fails under whichever mark is in force.
TEST(ReadNumber, EmptyFieldNamesNothingBetweenTheApostrophes) {
    try {
        ReadNumber("");
        // FAIL records the failure and returns from the test. It throws no EConvertError, so the
        // handler below cannot swallow it.
        FAIL() << "an empty field read as a number";
    } catch (const EConvertError& fault) {
        EXPECT_EQ(fault.Message(), "'' is not a valid floating point value");
    }
}

// The blanks at both ends must survive into the message, although the reader skips blanks around a
// valid number.
TEST(ReadNumber, MessageKeepsTheTextExactlyAsTyped) {
    const ScopedDecimalMark mark('.');
    try {
        ReadNumber("  12,5 m ");
        FAIL() << "read as a number";
    } catch (const EConvertError& fault) {
        EXPECT_EQ(fault.Message(), "'  12,5 m ' is not a valid floating point value");
    }
}

// The texts of the formulas' constants give exactly the constants the
// calculations hold, so a typed 3.44 and the built-in one agree.
TEST(ReadNumber, ConstantsOfTheFormulas) {
    // Both texts are read with one rounding: 3.44 is 344 divided by 10^2 and 0.063 is 63 divided
    // by 10^3, and mantissa and power are exact. That is why the result can be the nearest Real80
    // as well as equal to the constant.
    const ScopedDecimalMark mark('.');
    EXPECT_PRED_FORMAT2(SameBits, ReadNumber("3.44"), kArcMinutesPerMil);
    EXPECT_PRED_FORMAT2(SameBits, ReadNumber("0.063"), kSpacingCorrection);
    EXPECT_PRED_FORMAT2(SameBits, kArcMinutesPerMil, Real80::FromBits(0x4000, 0xDC28F5C28F5C28F6));
    EXPECT_PRED_FORMAT2(SameBits, kSpacingCorrection, Real80::FromBits(0x3FFB, 0x810624DD2F1A9FBE));
    EXPECT_TRUE(numtext_test::IsNearest(kArcMinutesPerMil, numtext_test::ParseDecimal("3.44")));
    EXPECT_TRUE(numtext_test::IsNearest(kSpacingCorrection, numtext_test::ParseDecimal("0.063")));
}

// 3e31 is a known corner: 10^31 is rounded once in the table and the product
// once more, landing one unit below the Real80 nearest to 3e31. A correctly
// rounding reader would give the unit above; this one must not.
TEST(ReadNumber, ThreeE31IsOneUnitBelowTheNearest) {
    const ScopedDecimalMark mark('.');
    const Real80 read = ReadNumber("3e31");
    // The next Real80 up. Adding one to the significand is enough here because it is
    // 0xBD539D303420D9F0, far from all ones, so nothing carries into the exponent.
    const Real80 above = Real80::FromBits(read.SignExp(), read.Significand() + 1);
    const numtext_test::Decimal exact = numtext_test::ParseDecimal("3e31");
    EXPECT_FALSE(numtext_test::IsNearest(read, exact)) << Describe(read);
    EXPECT_TRUE(numtext_test::IsNearest(above, exact)) << Describe(above);
}

// With at most 19 significant digits and a scale within 27, every step is
// exact but the last, so the result is the nearest Real80. Checked against
// exact big-integer arithmetic over seeded random texts.
TEST(ReadNumber, NearestForShortMantissasAndSmallScales) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 20000; ++trial) {
        // At most 19 digits keep the mantissa below 10^19, which is less than 2^64 and so held
        // exactly.
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string mantissa;
        for (int i = 0; i < digits; ++i)
            mantissa += static_cast<char>('0' + random() % 10);
        // Keeps the first digit from being zero, so the number of significant digits is the one
        // drawn.
        if (mantissa[0] == '0') mantissa[0] = '1';
        // From 0 to `digits`. At the upper end no digit is left before the mark and the text
        // starts with it.
        const int fraction = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        // From -27 to 27. Powers up to 10^27 are exact and sit in the small table, so one
        // multiplication or division does the scaling, and it is the single step that can round.
        const int scale = static_cast<int>(random() % 55) - 27;
        // The reader subtracts the digits after the mark from the exponent, so they are added here
        // to arrive at `scale`. Mantissa 12345 with two digits after the mark and scale -3 becomes
        // "123.45e-1", and the reader gets back -1 - 2 = -3.
        const int exponent = scale + fraction;
        const size_t whole = mantissa.size() - static_cast<size_t>(fraction);
        std::string text = mantissa.substr(0, whole);
        if (fraction > 0) text += '.' + mantissa.substr(whole);
        text += 'e';
        text += std::to_string(exponent);
        const Real80 r = ReadNumber(text);
        ASSERT_TRUE(numtext_test::IsNearest(r, numtext_test::ParseDecimal(text)))
            << text << " read as " << Describe(r);
    }
}

// ---------------------------------------------------------------------------
// A reading done the plain way: every digit through the two rounded steps,
// then the scaling in its three steps, in the arithmetic `A`. ReadNumber takes
// shortcuts; they must never change a bit.
template <class A> std::optional<Real80> PlainRead(std::string_view text, char mark) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    // Steps over a sign of either kind and remembers whether it was a minus. A second sign is left
    // where it is and ends the mantissa.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    Real80 acc;
    // Gathers the flags of all steps and is tested once at the end, so an overflow early on is not
    // forgotten by later steps.
    unsigned flags = 0;
    // `have` means that a digit or a mark has been seen, `after` that the mark has been passed.
    bool have = false, after = false;
    long fraction = 0;
    for (; i < n; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            // Two operations and so two roundings per digit: first times ten, then plus the digit.
            // Joining them into one step could change the last bit once the mantissa no longer
            // fits 64 bits.
            acc = A::Mul(acc, powers_of_ten::kSmall[1], flags);
            acc = A::Add(acc, FromInt64(text[i] - '0'), flags);
            if (after) ++fraction;
            have = true;
        } else if (text[i] == mark && !after) {
            // The mark alone sets `have`, which makes "." a mantissa worth zero. A second mark
            // falls to the break and is rejected as leftover text.
            after = have = true;
        } else {
            break;
        }
    }
    // No digit and no mark, as in an empty text, "+" or "e5".
    if (!have) return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        // Stops taking digits once the value reaches 500, so the largest exponent is 499 * 10 + 9
        // = 4999. For "5000" it goes 5, 50, 500 and stops; the last 0 stays unread and the check
        // for leftover text rejects the number. Leading zeros don't count towards the limit.
        while (i < n && text[i] >= '0' && text[i] <= '9' && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (expNegative) exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    // Whatever is still unread here makes the text invalid: a stray letter, a second mark, or an
    // exponent digit beyond the limit.
    if (i != n) return std::nullopt;
    const long scale = exponent - fraction;
    Real80 magnitude;
    // Below this limit the magnitude stays zero and the tables are not touched: 5120 / 512 = 10
    // would be one past the last entry of the large table. The deepest scale splits as 5119 = 31 +
    // 32 * 15 + 512 * 9. There is no upper check because the exponent never exceeds 4999.
    if (scale > -5120) {
        const long m = scale < 0 ? -scale : scale;
        magnitude = acc;
        const Real80 factors[3] = {powers_of_ten::kSmall[m % 32],
                                   powers_of_ten::kMedium[(m / 32) % 16],
                                   powers_of_ten::kLarge[m / 512]};
        // Index 0 stands for 10^0, so that step is left out.
        const bool used[3] = {m % 32 != 0, (m / 32) % 16 != 0, m / 512 != 0};
        // Smallest power first. Each step rounds, so another order could give other bits. A
        // negative scale divides by the positive power, since multiplying by a rounded reciprocal
        // would add an error.
        for (int s = 0; s < 3; ++s)
            if (used[s])
                magnitude = scale > 0 ? A::Mul(magnitude, factors[s], flags)
                                      : A::Div(magnitude, factors[s], flags);
    }
    // An overflow anywhere makes the reading fail, even if a later division would bring the value
    // back into range or the scale is so deep that the magnitude is zero. Underflow does not fail
    // it.
    if (flags & (kOverflow | kInvalid)) return std::nullopt;
    // The sign is applied last, so a zero magnitude with a minus gives negative zero.
    return negative ? -magnitude : magnitude;
}

// Gives the masked:: functions the static Add, Mul and Div that PlainRead expects of its
// parameter, so the same reader can run on other arithmetic.
struct SoftwareArithmetic {
    static Real80 Add(Real80 a, Real80 b, unsigned& f) { return masked::Add(a, b, f); }
    static Real80 Mul(Real80 a, Real80 b, unsigned& f) { return masked::Mul(a, b, f); }
    static Real80 Div(Real80 a, Real80 b, unsigned& f) { return masked::Div(a, b, f); }
};

// Texts of every shape the rules know, mostly valid: blanks, signs, leading
// zeros, mantissas around the 19- and 20-digit edge, marks, exponents of any
// length, and now and then a stray character.
std::string RandomText(std::mt19937_64& random, char mark) {
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // Gives 0 to n - 1. `n` must not be zero, as it is the divisor.
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto digits = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += static_cast<char>('0' + random() % 10);
        return s;
    };
    std::string text(chance(10) ? below(3) : 0, ' ');
    if (chance(30)) text += chance(50) ? '-' : '+';
    if (chance(15)) text += std::string(below(4), '0');
    // Length 0 gives no digits at all, so texts with an empty mantissa or nothing after the mark
    // come up too.
    const int lengths[] = {0, 1, 2, 3, 5, 9, 17, 18, 19, 20, 21, 25, 40};
    // One time in ten the digits start with the first 18 of 2^64. With two more they run from
    // 18446744073709551600 to 18446744073709551699, on both sides of 2^64 = 18446744073709551616.
    text += chance(10) ? std::string("184467440737095516") + digits(static_cast<int>(random() % 3))
                       : digits(lengths[random() % std::size(lengths)]);
    if (chance(50)) text += mark + digits(lengths[random() % std::size(lengths)]);
    if (chance(50)) {
        text += chance(50) ? 'e' : 'E';
        if (chance(50)) text += chance(50) ? '-' : '+';
        if (chance(10)) text += std::string(below(5), '0');
        // Upper bounds, each included, for the exponent drawn next. The small ones keep many
        // results in range, and 5100 lets some pass the limit of 4999.
        const int magnitudes[] = {0, 1, 9, 30, 300, 4000, 5100};
        text += std::to_string(
            random() % (static_cast<unsigned>(magnitudes[random() % std::size(magnitudes)]) + 1));
    }
    if (chance(10)) text += std::string(below(3), ' ');
    if (chance(5)) {
        // A stray character does not always spoil the text: a '5' among digits leaves it valid. So
        // the expected outcome is taken from the plain reader and not assumed here.
        const char strays[] = {' ', '\t', 'x', '.', ',', '?', '+', 'e', '5'};
        const size_t at = below(text.size() + 1);
        text = text.substr(0, at) + strays[random() % std::size(strays)] + text.substr(at);
    }
    return text;
}

// Runs the same random texts through ReadNumber and through `plain`, and requires the same verdict
// and the same bits. Each call starts from the same seed.
void CompareWithPlainReading(const char* arithmetic,
                             std::optional<Real80> (*plain)(std::string_view, char)) {
    std::mt19937_64 random(1234);
    const char marks[] = {'.', ',', '?'};
    for (int trial = 0; trial < 100000; ++trial) {
        const char mark = marks[trial % 3];
        const std::string text = RandomText(random, mark);
        // The plain reader gets the mark as an argument and does not depend on the scoped one set
        // below.
        const std::optional<Real80> expected = plain(text, mark);
        const ScopedDecimalMark scopedMark(mark);
        // Stays empty when ReadNumber raises a conversion fault, which matches the nullopt of the
        // plain reader.
        std::optional<Real80> actual;
        try {
            actual = ReadNumber(text);
        } catch (const EConvertError&) {
        }
        // Must come before the bits are compared: it ends the test on a mismatch, so `*expected`
        // below is read only when it holds a value.
        ASSERT_EQ(actual.has_value(), expected.has_value())
            << arithmetic << ": \"" << text << "\" mark '" << mark << "'";
        if (actual) {
            ASSERT_PRED_FORMAT2(SameBits, *actual, *expected)
                << arithmetic << ": \"" << text << "\" mark '" << mark << "'";
        }
    }
}

// Uses the program's own masked arithmetic, so a difference here points to the reader's shortcuts
// and not to the processor.
TEST(ReadNumber, SameBitsAsThePlainReadingInSoftware) {
    CompareWithPlainReading("software", &PlainRead<SoftwareArithmetic>);
}

#if STVOR_TEST_HAVE_X87
TEST(ReadNumber, SameBitsAsThePlainReadingOnTheX87) {
    CompareWithPlainReading("x87", &PlainRead<numtext_test::X87>);
}
#endif

// Around the end of the integer route: every 20-digit text whose first 19
// digits sit at the edge, where the accumulator first leaves 64 bits.
TEST(ReadNumber, TheIntegerRouteEndsWithoutChangingABit) {
    const ScopedDecimalMark mark('.');
    // 2^64 / 10 is 1844674407370955161.6. From the head ending in 161 a last digit up to 5 still
    // fits 64 bits and 6 to 9 do not; with 160 each digit fits, and with 162 none does. The 19
    // nines fit by themselves but not times ten, and 10^18 has room to spare.
    const char* heads[] = {"1844674407370955160", "1844674407370955161", "1844674407370955162",
                           "9999999999999999999", "1000000000000000000"};
    for (const char* head : heads) {
        for (char last = '0'; last <= '9'; ++last) {
            // What follows the twentieth digit: nothing, one or two more digits, a fraction, or an
            // exponent that makes the scale negative. Each has to start from the same accumulator
            // the plain steps would give.
            for (const char* tail : {"", "1", ".5", "e-3", "99"}) {
                const std::string text = std::string(head) + last + tail;
                const std::optional<Real80> expected = PlainRead<SoftwareArithmetic>(text, '.');
                ASSERT_TRUE(expected.has_value()) << text;
                ASSERT_PRED_FORMAT2(SameBits, ReadNumber(text), *expected) << text;
            }
        }
    }
}

} // namespace
