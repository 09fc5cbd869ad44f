#include "FormatResult.h"

#include "DecimalMark.h"
#include "PowerOfTen.h"
#include "Real80Bits.h"

#include <algorithm>
#include <bit>

namespace stvor {

namespace {

using bits::kBias;
using bits::kExpMax;
using bits::kIntegerBit;

// Eighteen decimal digits are produced, and at most ten are ever shown.
constexpr int kDigits = 18;
constexpr int kMaxShownDigits = 10;
// All digits are shown in the fixed form from 0.000d... up to eighteen
// integer digits: that is p from -3 to 18.
constexpr int kMinFixedPointExponent = -3;

void AppendZero(auto& text, std::string_view mark) {
    text.Append('0');
    text.Append(mark);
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

// What the first step makes of a value's bits: a zero, an infinity, a NaN, or
// a finite value whose magnitude is a normal number.
enum class Kind { Zero, Infinity, NotANumber, Finite };

struct Classified {
    Kind kind;
    Real80 magnitude; // for Finite only: |value|, normalised
};

Classified Classify(Real80 value) {
    // By the exponent field alone: zero and every denormal show as zero, the
    // top field is an infinity or a NaN.
    int exponentField = value.ExponentField();
    uint64_t significand = value.Significand();
    if (exponentField == 0) return {Kind::Zero, {}};
    if (exponentField == kExpMax) {
        const bool infinity = significand == kIntegerBit || (significand & kIntegerBit) == 0;
        return {infinity ? Kind::Infinity : Kind::NotANumber, {}};
    }
    // An unnormal (integer bit clear) is taken at the value its bits denote:
    // normalised here, so that the arithmetic below never sees an operand the
    // x87 would reject as invalid. What falls below the normal range shows as
    // zero, as every denormal does.
    if ((significand & kIntegerBit) == 0) {
        if (significand == 0) return {Kind::Zero, {}};
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponentField -= shift;
        if (exponentField < 1) return {Kind::Zero, {}};
    }
    return {Kind::Finite, Real80::FromBits(static_cast<uint16_t>(exponentField), significand)};
}

// The text of a value that has no digits of its own (zero, a denormal, an
// infinity, a NaN), and whether `classified` is one; both texts share it.
bool AppendWithoutDigits(auto& text, const Classified& classified, bool negative,
                         std::string_view mark) {
    switch (classified.kind) {
    case Kind::Finite: return false;
    case Kind::Zero: AppendZero(text, mark); break;
    case Kind::NotANumber: text.Append("NAN"); break;
    case Kind::Infinity:
        if (negative) text.Append('-');
        text.Append("INF");
        break;
    }
    return true;
}

// Eighteen digits of a normal magnitude m: m is about 0.d1...d18 * 10^p.
struct EighteenDigits {
    char digits[kDigits]; // 0 to 9 each, most significant first
    int p;
};

EighteenDigits ComputeDigits(Real80 magnitude) {
    // The estimate of p from the binary exponent (19728 / 65536 is just below
    // log10 2) is at most one too small, which the test against 10^18 repairs.
    unsigned flags = 0; // masked arithmetic: nothing here can fail
    const int binaryExponent = magnitude.ExponentField() - kBias;
    EighteenDigits result;
    int& p = result.p;
    p = ((binaryExponent * 19728) >> 16) + 1; // arithmetic shift: floor
    Real80 x = ScaleByPowerOfTen(magnitude, kDigits - p, flags);
    x = masked::RoundToIntegral(x, flags);
    if (!Less(x, powers_of_ten::kSmall[kDigits])) {
        x = ScaleByPowerOfTen(x, -1, flags);
        ++p;
    }
    // Below 10^18 here: two halves of nine digits, taken apart side by side
    // in 32-bit steps, half the chain of one 64-bit division after another.
    const uint64_t n = static_cast<uint64_t>(masked::ToInt64(x, flags));
    uint32_t high = static_cast<uint32_t>(n / 1000000000),
             low = static_cast<uint32_t>(n % 1000000000);
    for (int i = kDigits - 1; i >= kDigits / 2; --i) {
        result.digits[i] = static_cast<char>(low % 10);
        low /= 10;
        result.digits[i - kDigits / 2] = static_cast<char>(high % 10);
        high /= 10;
    }
    return result;
}

} // namespace

ResultText FormatResult(Real80 value) {
    const std::string_view mark = DecimalMark();
    ResultText text;

    const Classified classified = Classify(value);
    if (AppendWithoutDigits(text, classified, value.Sign(), mark)) return text;
    EighteenDigits computed = ComputeDigits(classified.magnitude);
    char(&digits)[kDigits] = computed.digits;
    int& p = computed.p;

    // The cut: keep k digits, rounding half up on the eighteen digits.
    const int k = std::min(p + 1, kMaxShownDigits);
    if (k < 0) {
        AppendZero(text, mark);
        return text;
    }
    int kept = k;
    if (digits[k] >= 5) {
        int i = k - 1;
        while (i >= 0 && digits[i] == 9)
            digits[i--] = 0;
        if (i < 0) { // carry out of the first digit (always so when k is 0)
            digits[0] = 1;
            kept = 1;
            ++p;
        } else {
            ++digits[i];
        }
    }
    while (kept > 0 && digits[kept - 1] == 0)
        --kept;
    if (kept == 0) {
        AppendZero(text, mark);
        return text;
    }

    if (value.Sign()) text.Append('-');
    auto digitAt = [&](int i) { return static_cast<char>('0' + (i < kept ? digits[i] : 0)); };
    if (p > kMaxShownDigits) {
        // More than ten integer digits: d.dddE(p-1).
        AppendExponentForm(text, digitAt, kept, p - 1, mark);
    } else {
        // A non-zero result has p >= 0 here: the cut leaves k >= 1 digits, or
        // the single carried 1 with p raised to 0.
        if (p == 0) {
            text.Append('0');
        } else {
            for (int i = 0; i < p; ++i)
                text.Append(digitAt(i));
        }
        text.Append(mark);
        text.Append(digitAt(p));
    }
    return text;
}

AllDigitsText FormatAllDigits(Real80 value) {
    const std::string_view mark = DecimalMark();
    AllDigitsText text;

    const Classified classified = Classify(value);
    if (AppendWithoutDigits(text, classified, value.Sign(), mark)) return text;
    const EighteenDigits computed = ComputeDigits(classified.magnitude);
    // Significant digits only: no leading zero (a scaled value that rounded
    // to just below 10^17 gives one), no trailing zeros.
    int first = 0;
    while (first < kDigits - 1 && computed.digits[first] == 0)
        ++first;
    int end = kDigits;
    while (end > first + 1 && computed.digits[end - 1] == 0)
        --end;
    if (computed.digits[first] == 0) { // N rounded to zero: nothing to show
        AppendZero(text, mark);
        return text;
    }
    const int p = computed.p - first; // |v| is about 0.d(first)... * 10^p
    const int count = end - first;
    auto digitAt = [&](int i) { // the i-th significant digit, zero past the last
        return static_cast<char>('0' + (i < count ? computed.digits[first + i] : 0));
    };

    if (value.Sign()) text.Append('-');
    if (p >= kMinFixedPointExponent && p <= kDigits) {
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
