// The bits of a Real80 as 20 hexadecimal digits: sign and exponent (4), then
// the significand with its integer bit (16). 1 is 3FFF8000000000000000.
#pragma once

#include "Real80.h"
#include <optional>
#include <string>
#include <string_view>

namespace stvor::cli {

inline constexpr std::size_t kHexBitsLength = 20;

// Appends the 20 upper-case digits of `value` to `out`.
void AppendHexBits(std::string& out, Real80 value);

// The Real80 that `text` spells, digits of either case; nothing else is
// allowed, not even a blank. Empty unless `text` is exactly 20 digits.
std::optional<Real80> ParseHexBits(std::string_view text);

} // namespace stvor::cli
