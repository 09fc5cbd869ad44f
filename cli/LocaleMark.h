// The decimal mark of the user's locale, for a run without --decimal-mark.
#pragma once

#include <string>

namespace stvor::cli {

// The locale's decimal point (LC_NUMERIC from the environment) when it is
// exactly one character in UTF-8, the encoding the mark is held in (a comma,
// or U+066B where the locale writes that); "." where the locale gives none,
// one of several characters, or bytes of another encoding. Leaves the
// process's numeric locale as it found it ("C").
std::string LocaleDecimalMark();

} // namespace stvor::cli
