// Number text to Real80: the reading of a field's text.
#pragma once

#include "Real80.h"
#include <string_view>

namespace stvor {

// The number that `text` (a field's whole text, nothing trimmed) stands for,
// in the current DecimalMark. Throws EConvertError naming the whole text when
// it is not a number or its digits overflow the Real80 range; never throws an
// arithmetic fault. One pass; allocates nothing unless it fails.
Real80 ReadNumber(std::string_view text);

} // namespace stvor
