// The decimal mark of the user's locale, for a run without --decimal-mark.
#pragma once

namespace stvor::cli {

// The locale's decimal point (LC_NUMERIC from the environment), or '.' where
// it gives none or one of more than one byte, which the one-character mark
// cannot hold. Leaves the process's numeric locale as it found it ("C").
char LocaleDecimalMark();

} // namespace stvor::cli
