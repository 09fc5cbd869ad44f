/*
 * Checks which texts the decimal mark accepts and what the mark is after each attempt. The mark is
 * state shared by the whole program, so each case first sets a known one through
 * ScopedDecimalMark, then makes its call and reads the mark back. Setting a text directly reports
 * refusal and keeps the former mark, while setting it from a locale falls back to the full stop.
 */
#include "DecimalMark.h"

#include "NumberTextTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using numtext_test::ScopedDecimalMark;

// The mark is one character of the fields' UTF-8 or nothing: a refused text
// leaves the mark that was set before.
TEST(DecimalMark, TakesExactlyOneUtf8Character) {
    struct Case {
        std::string_view text;
        bool taken;
        const char* why;
    };
    // The overlong forms carry the bits of an ASCII character in too many bytes: C0 AE and E0 80
    // AE would both decode to 0x2E. The NUL case gives its length, since a view made from the bare
    // literal would end at the NUL and repeat the empty case.
    const Case cases[] = {
        {",", true, "ASCII"},
        {"?", true, "any printable ASCII character"},
        {"\u00B7", true, "two bytes: middle dot"},
        {"\u066B", true, "two bytes: Arabic decimal separator"},
        {"\u2396", true, "three bytes"},
        {"\U0001D107", true, "four bytes"},
        {"", false, "nothing"},
        {",,", false, "two characters"},
        {"\u00B7,", false, "a character and a byte more"},
        {"\xB7", false, "a byte of code page 1252 is no UTF-8 character"},
        {"\xC2", false, "a lead byte without its continuation"},
        {"\xC0\xAE", false, "overlong form of '.'"},
        {"\xE0\x80\xAE", false, "overlong form of '.' in three bytes"},
        {"\xED\x9F\xBF", true, "U+D7FF, just below the surrogates"},
        {"\xED\xA0\x80", false, "the first surrogate, U+D800"},
        {"\xED\xBF\xBF", false, "the last surrogate, U+DFFF"},
        {"\xEE\x80\x80", true, "U+E000, just above the surrogates"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF, the last code point"},
        {"\xF4\x90\x80\x80", false, "beyond U+10FFFF"},
        {"\xF8\x88\x80\x80\x80", false, "a five-byte form"},
        {std::string_view("\0", 1), false, "NUL"},
        {"\t", false, "a control character"},
    };
    for (const Case& c : cases) {
        // No case uses '#', so reading it back proves that a refused text changed nothing.
        const ScopedDecimalMark before('#');
        EXPECT_EQ(stvor::SetDecimalMark(c.text), c.taken) << c.why;
        EXPECT_EQ(stvor::DecimalMark(), c.taken ? c.text : std::string_view("#")) << c.why;
    }
}

// A locale's symbol: taken when it is one character the mark may be, else
// the full stop, never the mark that was set before.
TEST(DecimalMark, FromALocaleTheSymbolOrTheFullStop) {
    struct Case {
        std::string_view symbol;
        std::string_view mark;
        const char* why;
    };
    const Case cases[] = {
        {",", ",", "a comma"},
        {"\u00B7", "\u00B7", "a middle dot"},
        {"\u066B", "\u066B", "the Arabic decimal separator"},
        {"", ".", "no symbol"},
        {",,", ".", "two characters"},
        {"\t", ".", "a control character"},
        {"\xED\xA0\x80", ".", "a surrogate"},
        {"\xB7", ".", "a byte that is no UTF-8"},
    };
    for (const Case& c : cases) {
        // '#' is never an expected mark here, so a fallback that merely kept the former mark would
        // fail: ",," must give ".".
        const ScopedDecimalMark before('#');
        stvor::SetDecimalMarkFromLocale(c.symbol);
        EXPECT_EQ(stvor::DecimalMark(), c.mark) << c.why;
    }
}

// B7 alone is a UTF-8 continuation byte; the middle dot is accepted above as the two bytes C2 B7.
TEST(DecimalMark, RefusesABareByteOutsideAscii) {
    const ScopedDecimalMark before(',');
    EXPECT_FALSE(stvor::SetDecimalMark('\xB7'));
    EXPECT_EQ(stvor::DecimalMark(), ",");
}

} // namespace
