// The full-stop rule of a fault's message, as both the window's fault box and
// stvor-cli show it, for the messages the core has and for endings that no
// message has yet but a future one may.
#include "Faults.h"

#include <gtest/gtest.h>

namespace stvor {
namespace {

TEST(FaultText, FullStopIsAppendedAfterAnyLastByteAboveFullStop) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        // The core's own messages.
        {"Floating point division by zero", "Floating point division by zero."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        // Bytes above '.' (0x2E).
        {"value", "value."},                         // a letter
        {"ends in a digit 7", "ends in a digit 7."}, // a digit
        {"got 2", "got 2."},
        {"colon:", "colon:."}, // ':' lies above '.'
        {"note:", "note:."},
        {"question?", "question?."}, // so does '?'
        {"why?", "why?."},
        {"slash/", "slash/."}, // 0x2F, the first byte above '.'
        {"a/b", "a/b."},
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\xB8\xD1\x80."}, // Cyrillic, in UTF-8
        {"\xE7\xED\xE0\xEA", "\xE7\xED\xE0\xEA."}, // Cyrillic in the 8-bit code page
        // '.' itself and the bytes below it end the text as it is.
        {"done.", "done."},   // already a full stop
        {"blank ", "blank "}, // a blank
        {"trailing ", "trailing "},
        {"(parenthesis)", "(parenthesis)"}, // a parenthesis
        {"(x)", "(x)"},
        {"comma,", "comma,"}, // a comma
        {"a,", "a,"},
        {"hyphen-", "hyphen-"}, // a hyphen
        {"a-", "a-"},
        {"bang!", "bang!"}, // an exclamation mark
        {"stop!", "stop!"},
        {"", ""}, // nothing to end
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

} // namespace
} // namespace stvor
