// Number text to Real80: the reading of a field's text.
#pragma once

#include "Real80.h"
#include <string_view>

namespace stvor {

// The number that `text` (a field's whole text, nothing trimmed) stands for,
// in the current DecimalMark. Throws EConvertError naming the whole text when
// it is not a number or its digits overflow the Real80 range; never throws an
// arithmetic fault. One pass; allocates nothing unless it fails.
//
// The accepted text, whole (a blank is the space, code 32, and nothing else;
// a tab or a no-break space fails wherever it stands):
//
//   text     = blank* [sign] mantissa [exponent] blank*
//   sign     = "+" | "-"
//   mantissa = digit* [mark digit*]       at least one digit or the mark
//   exponent = ("E" | "e") [sign] digit*  no digits: 0
//   digit    = "0" ... "9"                mark = DecimalMark()
//
// No blank between the sign and the mantissa or inside them. Exponent digits
// are taken only while the exponent so far is below 500; a digit after that
// is no part of the number, so the text fails: 0 to 4999 are accepted, with
// any number of leading zeros.
//
// The value, each step one rounded Real80 operation: every mantissa digit,
// those after the mark too, taken in text order as acc * 10 + digit; then
// acc scaled by 10^(exponent - digits after the mark) (ScaleByPowerOfTen); a
// minus sign negates the result (-0 from a zero). A scale beyond the tables
// (-5120 or below) gives zero of the text's sign. A step that overflows
// makes the text no number; underflow and inexact results do not.
Real80 ReadNumber(std::string_view text);

} // namespace stvor
