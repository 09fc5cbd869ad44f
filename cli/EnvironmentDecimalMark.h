// The decimal mark of the locale that the environment names (LC_ALL,
// LC_NUMERIC, LANG), for a run without --decimal-mark: from the C library
// (EnvironmentDecimalMark.cpp) or, under Node, whose C library knows no
// locale but "C", from Node's locale data (EnvironmentDecimalMarkNode.cpp).
#pragma once

#include <string>

namespace stvor::cli {

// The locale's decimal point when it is exactly one character in UTF-8, the
// encoding the mark is held in (a comma, or U+066B where the locale writes
// that), and one that MarkRule.h allows; "." where the locale gives none,
// one of several characters, bytes of another encoding or a character
// refused as a mark. Leaves the process's numeric locale as it found it
// ("C").
std::string EnvironmentDecimalMark();

} // namespace stvor::cli
