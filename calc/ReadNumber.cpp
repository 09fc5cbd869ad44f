#include "ReadNumber.h"

#include "CodeGeneration.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "PowerOfTen.h"
#include "Real80Bits.h"

#include <algorithm>
#include <cstdint>

namespace stvor {

namespace {

using bits::FromUnsigned;
using bits::kTen;

// The mantissa's value is built digit by digit: the accumulator is multiplied
// by ten and the digit added, each a rounded Real80 operation. While the exact
// result fits in 64 bits every one of those operations is exact (a Real80
// holds every integer below 2^64), so a plain integer gives the same bits
// until the next digit could leave that range.
constexpr uint64_t kExactLimit = (UINT64_MAX - 9) / 10;

// Exponent digits are taken only while the exponent read so far is below
// this; a further digit is not part of the number.
constexpr int kExponentDigitLimit = 500;

// A scale at or below this is beyond the power tables; the value is then zero.
constexpr int kZeroScale = -(kMaxDecimalScale + 1);

// The largest exponent the digit rule lets through (499 followed by a digit).
constexpr int kMaxExponent = kExponentDigitLimit * 10 - 1;

// Digits after the mark are counted up to here only: this many already put the
// scale at or below kZeroScale, whatever the exponent, and a count that stops
// here cannot wrap however long the text is.
constexpr int kFractionCountCap = kMaxExponent - kZeroScale;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text at `at` begins with the mark: byte by byte, as the mark
// is one to four bytes and a library comparison would cost more than that.
bool StartsWithMark(const char* at, const char* end, std::string_view mark) {
    if (static_cast<size_t>(end - at) < mark.size()) return false;
    for (size_t i = 0; i < mark.size(); ++i)
        if (at[i] != mark[i]) return false;
    return true;
}

// The mantissa read so far: `exact` while it is a small integer; from the
// first digit that could take it past 64 bits on, `rounded`, carried through
// the rounded steps themselves.
struct Mantissa {
    uint64_t exact = 0;
    bool rounding = false;
    Real80 rounded;
};

// The rounded steps for the rest of a run of digits, apart from the common
// path so that its state stays in registers. Returns where the run ends.
STVOR_NOINLINE const char* TakeRoundedDigits(const char* at, const char* end, Real80& rounded,
                                             std::string_view text) {
    unsigned flags = 0;
    for (; at != end && IsDigit(*at); ++at) {
        rounded = masked::Mul(rounded, kTen, flags);
        rounded = masked::Add(rounded, FromUnsigned(static_cast<unsigned>(*at - '0')), flags);
        // Overflow anywhere in the mantissa makes the text invalid, whatever
        // follows; no need to read on.
        if (flags & (kOverflow | kInvalid)) ThrowNotAValidNumber(text);
    }
    return at;
}

// Takes a run of digits onto the mantissa and returns where the run ends.
STVOR_ALWAYS_INLINE const char* TakeDigits(const char* at, const char* end, Mantissa& mantissa,
                                           std::string_view text) {
    if (!mantissa.rounding) {
        uint64_t value = mantissa.exact;
        while (at != end && IsDigit(*at) && value <= kExactLimit) {
            value = value * 10 + static_cast<unsigned>(*at - '0');
            ++at;
        }
        mantissa.exact = value;
        if (at == end || !IsDigit(*at)) return at;
        mantissa.rounded = FromUnsigned(value);
        mantissa.rounding = true;
    }
    return TakeRoundedDigits(at, end, mantissa.rounded, text);
}

} // namespace

Real80 ReadNumber(std::string_view text) {
    const std::string_view mark = DecimalMark();
    const char* at = text.data();
    const char* const end = at + text.size();

    while (at != end && *at == ' ')
        ++at;

    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }

    Mantissa mantissa;
    const char* const integerStart = at;
    at = TakeDigits(at, end, mantissa, text);
    bool haveMantissa = at != integerStart;
    int fractionDigits = 0;
    if (StartsWithMark(at, end, mark)) {
        at += mark.size();
        haveMantissa = true;
        const char* const fractionStart = at;
        at = TakeDigits(at, end, mantissa, text);
        fractionDigits = static_cast<int>(std::min(static_cast<size_t>(at - fractionStart),
                                                   static_cast<size_t>(kFractionCountCap)));
    }
    if (!haveMantissa) ThrowNotAValidNumber(text);

    int exponent = 0;
    if (at != end && (*at == 'E' || *at == 'e')) {
        ++at;
        bool exponentNegative = false;
        if (at != end && (*at == '+' || *at == '-')) {
            exponentNegative = *at == '-';
            ++at;
        }
        while (at != end && IsDigit(*at) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (*at - '0');
            ++at;
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (at != end && *at == ' ')
        ++at;
    if (at != end) ThrowNotAValidNumber(text);

    // A zero mantissa stays +0 through any scaling and raises no flag, and a
    // scale beyond the tables gives zero: neither needs the arithmetic.
    Real80 magnitude;
    if (mantissa.rounding || mantissa.exact != 0) {
        const Real80 value = mantissa.rounding ? mantissa.rounded : FromUnsigned(mantissa.exact);
        const int scale = exponent - fractionDigits;
        if (scale == 0) {
            magnitude = value;
        } else if (scale > kZeroScale) {
            unsigned flags = 0;
            magnitude = ScaleByPowerOfTen(value, scale, flags);
            if (flags & (kOverflow | kInvalid)) ThrowNotAValidNumber(text);
        }
    }
    // The sign is applied last, so "-0" and "-." give negative zero.
    return negative ? -magnitude : magnitude;
}

} // namespace stvor
