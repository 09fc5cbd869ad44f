// The one digit step behind every text of a result: the eighteen decimal
// digits of a value, and their cut to the digits a text shows, rounded half
// away from zero. The window's result (FormatResult), every digit of it
// (FormatAllDigits) and the command line's chosen number of digits are all
// made from these digits, so that each shows a cut of the same number.
#pragma once

#include "Real80.h"

namespace stvor {

// The result as the window shows it: one decimal...
inline constexpr int kResultDecimals = 1;
// ...of at most ten significant digits...
inline constexpr int kResultSignificantDigits = 10;
// ...in the fixed form while the value has at most ten integer digits; beyond
// them, the exponent form d.dddEn.
inline constexpr int kResultFixedIntegerDigits = 10;
// The digits computed for every value, of which a text shows a cut.
inline constexpr int kComputedDigits = 18;

struct DecimalDigits {
    // What the value's bits make of it: zero (every denormal too, and an
    // unnormal below the normal range), an infinity, a NaN, or a finite
    // value with digits of its own.
    enum class Kind { Zero, Infinity, NotANumber, Finite };
    Kind kind = Kind::Zero;
    bool negative = false;
    // For Finite: |v| is about 0.d0 d1 d2 ... * 10^p, with `count` digits,
    // each 0 to 9, most significant first; every later digit is zero.
    char digits[kComputedDigits] = {};
    int count = 0;
    int p = 0;

    // The digit at place i, zero past the last.
    char DigitAt(int i) const { return i >= 0 && i < count ? digits[i] : 0; }
};

// The eighteen digits of `value` (count 18) or its kind. The first digit may be
// zero, where the scaled value rounded to just below 10^17. Never fails.
DecimalDigits ComputeDecimalDigits(Real80 value);

// The digits before place `kept`, rounded half up on the digit at `kept`: a
// carry out of the first digit makes them "1" and p one larger; trailing
// zeros are dropped. The kind becomes Zero when nothing is left (`kept` below
// 0, or only zeros). Other kinds are returned as they are.
DecimalDigits Cut(const DecimalDigits& digits, int kept);

// The same digits without a leading zero digit and p lowered to match, and
// without trailing zeros: the significant digits. Zero when there are none.
DecimalDigits Significant(const DecimalDigits& digits);

} // namespace stvor
