#include "ResultDigits.h"

#include "DecimalMark.h"
#include "FormatResult.h"
#include <algorithm>

namespace stvor::cli {

namespace {

constexpr int kMaxFixedIntegerDigits = 10; // beyond this, the exponent form

// |v| = 0.digits * 10^p, the digits significant ones, '0' to '9', at most 18.
struct Decimal {
    bool negative = false;
    std::string digits;
    int p = 0;
};

// The digits and exponent of FormatAllDigits's text: "-123.45", "0.0005",
// "6.103515625E-5"; empty digits for its zero text.
Decimal TakeApart(std::string_view text, std::string_view mark) {
    Decimal d;
    if (text.starts_with('-')) {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t exponentAt = text.find('E');
    int exponent = 0;
    bool exponentForm = false;
    if (exponentAt != std::string_view::npos) {
        exponentForm = true;
        std::string_view e = text.substr(exponentAt + 1);
        const bool minus = e.starts_with('-');
        if (minus) e.remove_prefix(1);
        for (char c : e)
            exponent = exponent * 10 + (c - '0');
        if (minus) exponent = -exponent;
        text = text.substr(0, exponentAt);
    }
    const std::size_t markAt = text.find(mark);
    const std::string_view whole = text.substr(0, markAt);
    const std::string_view fraction =
        markAt == std::string_view::npos ? std::string_view() : text.substr(markAt + mark.size());
    std::string all(whole);
    all += fraction;
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return d; // zero
    const std::size_t last = all.find_last_not_of('0');
    d.digits = all.substr(first, last - first + 1);
    // The place of the first significant digit: whole digits count up from
    // the mark, zeros after it down.
    if (exponentForm) {
        d.p = exponent + 1;
    } else {
        d.p = static_cast<int>(whole.size()) - static_cast<int>(first);
    }
    return d;
}

// The first `kept` digits of `d`, rounded half away from zero on the next one;
// a carry out of the first digit makes them "1" and p one larger.
Decimal Rounded(const Decimal& d, int kept) {
    Decimal r;
    r.negative = d.negative;
    r.p = d.p;
    if (kept < 0 || d.digits.empty()) return r;
    const auto size = static_cast<int>(d.digits.size());
    r.digits = d.digits.substr(0, static_cast<std::size_t>(std::min(kept, size)));
    if (kept >= size || d.digits[static_cast<std::size_t>(kept)] < '5') return r;
    int i = kept - 1;
    for (; i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9'; --i)
        r.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
        ++r.digits[static_cast<std::size_t>(i)];
    } else {
        r.digits.assign(1, '1');
        ++r.p;
    }
    return r;
}

bool IsZero(const Decimal& d) {
    return d.digits.find_first_not_of('0') == std::string::npos;
}

char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                           : '0';
}

} // namespace

void FormatWithDigits(Real80 value, int digits, std::string& result) {
    const std::string_view mark = DecimalMark();
    const AllDigitsText all = FormatAllDigits(value);
    const std::string_view text = all.View();
    result.clear();
    if (text.ends_with("INF") || text == "NAN") {
        result = text;
        return;
    }
    const Decimal exact = TakeApart(text, mark);
    // The fixed form shows p integer digits and `decimals` after the mark, no
    // more than the eighteen digits there are.
    // A carry that adds an integer digit cannot make them more: it comes only
    // from a digit cut off, so fewer than eighteen were kept.
    const int decimals = std::min(digits, kMaxResultDigits - std::max(exact.p, 0));
    Decimal fixed = Rounded(exact, exact.p + decimals);

    if (!IsZero(fixed) && fixed.p > kMaxFixedIntegerDigits) {
        const Decimal shown = Rounded(exact, digits);
        if (shown.negative) result += '-';
        result += DigitAt(shown, 0);
        if (digits > 1) {
            result += mark;
            for (int i = 1; i < digits; ++i)
                result += DigitAt(shown, i);
        }
        result += 'E';
        result += std::to_string(shown.p - 1);
        return;
    }
    if (IsZero(fixed)) {
        fixed.negative = false;
        fixed.p = 0;
    }
    if (fixed.negative) result += '-';
    if (fixed.p <= 0) {
        result += '0';
    } else {
        for (int i = 0; i < fixed.p; ++i)
            result += DigitAt(fixed, i);
    }
    result += mark;
    for (int i = fixed.p; i < fixed.p + decimals; ++i)
        result += DigitAt(fixed, i);
}

} // namespace stvor::cli
