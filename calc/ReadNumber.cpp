#include "ReadNumber.h"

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

    // The mantissa. `exact` carries the accumulator while it is a small
    // integer; from the first digit that could leave 64 bits on, `accumulator`
    // carries it through the rounded steps themselves.
    uint64_t exact = 0;
    bool rounding = false;
    Real80 accumulator;
    unsigned flags = 0;
    // Takes a run of digits onto the accumulator and returns its length.
    auto takeDigits = [&]() -> size_t {
        const char* const start = at;
        if (!rounding) {
            // Locals, not the captured variables: the text is read through a
            // char pointer, which may alias anything, so the compiler would
            // otherwise store both and load them again on every digit.
            const char* p = at;
            uint64_t value = exact;
            while (p != end && IsDigit(*p) && value <= kExactLimit) {
                value = value * 10 + static_cast<unsigned>(*p - '0');
                ++p;
            }
            at = p;
            exact = value;
            if (at == end || !IsDigit(*at)) return static_cast<size_t>(at - start);
            accumulator = FromUnsigned(exact);
            rounding = true;
        }
        for (; at != end && IsDigit(*at); ++at) {
            accumulator = masked::Mul(accumulator, kTen, flags);
            accumulator =
                masked::Add(accumulator, FromUnsigned(static_cast<unsigned>(*at - '0')), flags);
            // Overflow anywhere in the mantissa makes the text invalid,
            // whatever follows; no need to read on.
            if (flags & (kOverflow | kInvalid)) ThrowNotAValidNumber(text);
        }
        return static_cast<size_t>(at - start);
    };
    bool haveMantissa = takeDigits() != 0;
    int fractionDigits = 0;
    if (at != end && *at == mark[0] &&
        std::string_view(at, static_cast<size_t>(end - at)).starts_with(mark)) {
        at += mark.size();
        haveMantissa = true;
        const size_t count = takeDigits();
        fractionDigits = static_cast<int>(std::min(count, static_cast<size_t>(kFractionCountCap)));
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

    // A zero accumulator stays +0 through any scaling and raises no flag, and a
    // scale beyond the tables gives zero: neither needs the arithmetic.
    Real80 magnitude;
    if (rounding || exact != 0) {
        if (!rounding) accumulator = FromUnsigned(exact);
        const int scale = exponent - fractionDigits;
        if (scale == 0) {
            magnitude = accumulator;
        } else if (scale > kZeroScale) {
            magnitude = ScaleByPowerOfTen(accumulator, scale, flags);
            if (flags & (kOverflow | kInvalid)) ThrowNotAValidNumber(text);
        }
    }
    // The sign is applied last, so "-0" and "-." give negative zero.
    return negative ? -magnitude : magnitude;
}

} // namespace stvor
