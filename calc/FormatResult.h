// Real80 to the text of a result: fixed-point with kResultDecimals decimals
// (one), at most kResultSignificantDigits (ten) significant digits, the
// exponent form beyond kResultFixedIntegerDigits (ten) integer digits; the
// digits are those of DecimalDigits.h.
#pragma once

#include "DecimalDigits.h"
#include "DecimalMark.h"
#include "Real80.h"
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace stvor {

// A text held in place, of at most N characters: a result must be formatted
// without touching the heap. A text that would outgrow its buffer is a bug of
// the formatting: the program stops there rather than write past the end.
template <std::size_t N> class FixedText {
public:
    static constexpr std::size_t kCapacity = N;
    std::string_view View() const { return {chars_, size_}; }
    void Append(char c) {
        if (size_ == kCapacity) [[unlikely]]
            std::abort();
        chars_[size_++] = c;
    }
    void Append(std::string_view s) {
        for (char c : s)
            Append(c);
    }

private:
    char chars_[kCapacity] = {};
    std::size_t size_ = 0;
};

// The text of a result: the longer of the fixed form (a sign, the integer
// digits, the decimals) and the exponent form (a sign, the significant
// digits, "E" and four digits of the exponent), and the DecimalMark: 17
// characters with a one-byte mark, three more when it takes four bytes.
using ResultText = FixedText<std::max(1 + kResultFixedIntegerDigits + kResultDecimals,
                                      1 + kResultSignificantDigits + 5) +
                             kMaxDecimalMarkBytes>;

// Never fails, whatever the bits of `value`.
ResultText FormatResult(Real80 value);

// The text of every significant digit that FormatResult computes for a value
// before it cuts them to what the window shows; for a front end that is asked
// for full precision. Never fails.
//
//  - Zero, every denormal, and an unnormal below the normal range give the
//    zero text of FormatResult; an infinity or a NaN give "INF", "-INF" or
//    "NAN", as there.
//  - Otherwise the value's eighteen digits (|v| = 0.d1...d18 * 10^p, the
//    same digits, rounded in the same steps, that FormatResult starts from)
//    are shown without a cut and without rounding, a leading zero digit and
//    trailing zero digits dropped, with a "-" for a negative value.
//  - Fixed form while the value has at most 18 integer digits and at most
//    three zeros after the DecimalMark before its first digit (p from -3 to
//    18): the integer part ("0" when there is none), the DecimalMark, then
//    the fraction's digits, or a single 0 for a whole number: 12 gives
//    "12.0", 123456.75 "123456.75", 0.0005 "0.0005".
//  - Otherwise the exponent form: the first digit, the DecimalMark and the
//    other digits where there are any, "E", and p - 1 in decimal with a "-"
//    when it is negative: 1E20, 1.5E-7, 2.5E18 (19 integer digits).
//
// At most 29 characters with a one-byte DecimalMark; every finite text reads
// back through ReadNumber.
using AllDigitsText = FixedText<29 + kMaxDecimalMarkBytes>;

AllDigitsText FormatAllDigits(Real80 value);

} // namespace stvor
