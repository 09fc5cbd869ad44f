// A result with a chosen number of digits (--digits N): for a user who needs
// more than the window's one decimal but not all eighteen digits.
#pragma once

#include "DecimalDigits.h"
#include "Real80.h"
#include <string>

namespace stvor::cli {

inline constexpr int kMaxResultDigits = kComputedDigits;

// Replaces `result` with the text of `value` with `digits` (1 to
// kMaxResultDigits) digits: exactly that many after the DecimalMark in the
// fixed form, trailing zeros kept, or that many significant digits in the
// exponent form, which is used, as in the window, once the value has more
// than ten integer digits. The digits are the eighteen that the window's
// result is cut from (DecimalDigits.h), rounded half away from zero; where
// the fixed form would show more than those eighteen, fewer decimals are
// shown. Zero has no sign; infinities and NaNs are written as in the window.
void FormatWithDigits(Real80 value, int digits, std::string& result);

} // namespace stvor::cli
