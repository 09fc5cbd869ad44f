// Which characters may be the decimal mark of stvor-cli. A mark that a number
// text could hold for another reason (a digit, a sign, the exponent letter),
// one that cannot be seen (a blank, a control or format character) or the
// batch's field delimiter would give numbers that are silently wrong, so such
// a mark is refused, whether the user names it or the locale does.
#pragma once

#include <string_view>

namespace stvor::cli {

// What MarkRefusal gives for a text that is not one character.
inline constexpr std::string_view kNotOneCharacter = "not exactly one character in UTF-8";

// Why `mark` cannot be the decimal mark, as a few words to follow "it is"
// ("a digit", "a sign"); empty when it can. `delimiter` is the field
// delimiter of a batch whose lines are split at it without quoting, or empty
// when no such split is made.
std::string_view MarkRefusal(std::string_view mark, std::string_view delimiter = {});

} // namespace stvor::cli
