// The one character between whole part and fraction in every number text the
// program reads or writes. Process-wide; the shell sets it from the user's
// locale at start-up and when the system announces changed settings.
#pragma once

namespace stvor {

char DecimalMark() noexcept;
void SetDecimalMark(char mark) noexcept;

} // namespace stvor
