#include "FormatResult.h"

#include "DecimalDigits.h"
#include "DecimalMark.h"

#include <algorithm>

namespace stvor {

namespace {

// All digits are shown in the fixed form from 0.000d... up to eighteen
// integer digits: that is p from -3 to 18.
constexpr int kMinFixedPointExponent = -3;

void AppendZero(auto& text, std::string_view mark) {
    text.Append('0');
    text.Append(mark);
    for (int i = 0; i < kResultDecimals; ++i)
        text.Append('0');
}

void AppendUnsigned(auto& text, unsigned value) {
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        text.Append(reversed[--count]);
}

// The exponent form of both texts: the first of `count` digits, the
// DecimalMark and the others where there are any, "E", and `exponent` in
// decimal, with a "-" when it is negative (only the full text has those).
void AppendExponentForm(auto& text, auto digitAt, int count, int exponent, std::string_view mark) {
    text.Append(digitAt(0));
    if (count > 1) {
        text.Append(mark);
        for (int i = 1; i < count; ++i)
            text.Append(digitAt(i));
    }
    text.Append('E');
    if (exponent < 0) text.Append('-');
    AppendUnsigned(text, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
}

// The text of a value that has no digits of its own (zero, a denormal, an
// infinity, a NaN), and whether `digits` is one; both texts share it.
bool AppendWithoutDigits(auto& text, const DecimalDigits& digits, std::string_view mark) {
    switch (digits.kind) {
    case DecimalDigits::Kind::Finite: return false;
    case DecimalDigits::Kind::Zero: AppendZero(text, mark); break;
    case DecimalDigits::Kind::NotANumber: text.Append("NAN"); break;
    case DecimalDigits::Kind::Infinity:
        if (digits.negative) text.Append('-');
        text.Append("INF");
        break;
    }
    return true;
}

} // namespace

ResultText FormatResult(Real80 value) {
    const std::string_view mark = DecimalMark();
    ResultText text;

    const DecimalDigits all = ComputeDecimalDigits(value);
    if (AppendWithoutDigits(text, all, mark)) return text;
    // The cut: the integer digits and the decimals, at most the significant
    // digits shown, counted from the first of the eighteen.
    const DecimalDigits shown =
        Cut(all, std::min(all.p + kResultDecimals, kResultSignificantDigits));
    if (AppendWithoutDigits(text, shown, mark)) return text;

    if (shown.negative) text.Append('-');
    auto digitAt = [&](int i) { return static_cast<char>('0' + shown.DigitAt(i)); };
    const int p = shown.p;
    if (p > kResultFixedIntegerDigits) {
        // Too many integer digits: d.dddE(p-1).
        AppendExponentForm(text, digitAt, shown.count, p - 1, mark);
    } else {
        // A non-zero result has p >= 0 here: the cut leaves at least one
        // digit, or the single carried 1 with p raised to 0.
        if (p == 0) {
            text.Append('0');
        } else {
            for (int i = 0; i < p; ++i)
                text.Append(digitAt(i));
        }
        text.Append(mark);
        for (int i = p; i < p + kResultDecimals; ++i)
            text.Append(digitAt(i));
    }
    return text;
}

AllDigitsText FormatAllDigits(Real80 value) {
    const std::string_view mark = DecimalMark();
    AllDigitsText text;

    const DecimalDigits all = Significant(ComputeDecimalDigits(value));
    if (AppendWithoutDigits(text, all, mark)) return text;
    const int p = all.p; // |v| is about 0.d0 d1... * 10^p
    const int count = all.count;
    auto digitAt = [&](int i) { return static_cast<char>('0' + all.DigitAt(i)); };

    if (all.negative) text.Append('-');
    if (p >= kMinFixedPointExponent && p <= kComputedDigits) {
        if (p <= 0) {
            text.Append('0');
        } else {
            for (int i = 0; i < p; ++i)
                text.Append(digitAt(i));
        }
        text.Append(mark);
        for (int i = p; i < 0; ++i)
            text.Append('0');
        if (count <= p) text.Append('0'); // a whole number keeps its one decimal
        for (int i = std::max(p, 0); i < count; ++i)
            text.Append(digitAt(i));
    } else {
        AppendExponentForm(text, digitAt, count, p - 1, mark);
    }
    return text;
}

} // namespace stvor
