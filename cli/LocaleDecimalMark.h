// The decimal mark of the user's locale, for a run without --decimal-mark.
#pragma once

#include <string>
#include <string_view>

namespace stvor::cli {

// The locale's decimal point (LC_NUMERIC from the environment) when it is
// exactly one character in UTF-8, the encoding the mark is held in (a comma,
// or U+066B where the locale writes that), and one that MarkRule.h allows
// beside `delimiter`; "." where the locale gives none, one of several
// characters, bytes of another encoding or a character refused as a mark.
// Leaves the process's numeric locale as it found it ("C").
std::string ReadDecimalMark(std::string_view delimiter = {});

} // namespace stvor::cli
