#include "ResultDigits.h"

#include "DecimalDigits.h"
#include "DecimalMark.h"
#include "FormatResult.h"
#include <algorithm>

namespace stvor::cli {

namespace {

char DigitChar(const DecimalDigits& digits, int i) {
    return static_cast<char>('0' + digits.DigitAt(i));
}

} // namespace

void FormatWithDigits(Real80 value, int digits, std::string& result) {
    const std::string_view mark = DecimalMark();
    result.clear();
    const DecimalDigits exact = Significant(ComputeDecimalDigits(value));
    if (exact.kind == DecimalDigits::Kind::Infinity ||
        exact.kind == DecimalDigits::Kind::NotANumber) {
        result = FormatResult(value).View();
        return;
    }
    // The fixed form shows p integer digits and `decimals` after the mark, no
    // more than the eighteen digits there are.
    // A carry that adds an integer digit cannot make them more: it comes only
    // from a digit cut off, so fewer than eighteen were kept.
    const int p = exact.kind == DecimalDigits::Kind::Finite ? exact.p : 0;
    const int decimals = std::min(digits, kComputedDigits - std::max(p, 0));
    const DecimalDigits fixed = Cut(exact, p + decimals);

    if (fixed.kind == DecimalDigits::Kind::Finite && fixed.p > kResultFixedIntegerDigits) {
        const DecimalDigits shown = Cut(exact, digits);
        if (shown.negative) result += '-';
        result += DigitChar(shown, 0);
        if (digits > 1) {
            result += mark;
            for (int i = 1; i < digits; ++i)
                result += DigitChar(shown, i);
        }
        result += 'E';
        result += std::to_string(shown.p - 1);
        return;
    }
    // Zero has no sign, whatever the sign of the value that was cut to it.
    const bool zero = fixed.kind != DecimalDigits::Kind::Finite;
    const int shownP = zero ? 0 : fixed.p;
    if (!zero && fixed.negative) result += '-';
    if (shownP <= 0) {
        result += '0';
    } else {
        for (int i = 0; i < shownP; ++i)
            result += DigitChar(fixed, i);
    }
    result += mark;
    for (int i = shownP; i < shownP + decimals; ++i)
        result += zero ? '0' : DigitChar(fixed, i);
}

} // namespace stvor::cli
