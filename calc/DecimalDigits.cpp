#include "DecimalDigits.h"

#include "PowerOfTen.h"
#include "Real80Bits.h"

#include <bit>

namespace stvor {

namespace {

using bits::kBias;
using bits::kExpMax;
using bits::kIntegerBit;

using Kind = DecimalDigits::Kind;

// The kind of a value's bits, and for a finite one its magnitude, normalised.
Kind Classify(Real80 value, Real80& magnitude) {
    // By the exponent field alone: zero and every denormal show as zero, the
    // top field is an infinity or a NaN.
    int exponentField = value.ExponentField();
    uint64_t significand = value.Significand();
    if (exponentField == 0) return Kind::Zero;
    if (exponentField == kExpMax) {
        const bool infinity = significand == kIntegerBit || (significand & kIntegerBit) == 0;
        return infinity ? Kind::Infinity : Kind::NotANumber;
    }
    // An unnormal (integer bit clear) is taken at the value its bits denote:
    // normalised here, so that the arithmetic below never sees an operand the
    // x87 would reject as invalid. What falls below the normal range shows as
    // zero, as every denormal does.
    if ((significand & kIntegerBit) == 0) {
        if (significand == 0) return Kind::Zero;
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponentField -= shift;
        if (exponentField < 1) return Kind::Zero;
    }
    magnitude = Real80::FromBits(static_cast<uint16_t>(exponentField), significand);
    return Kind::Finite;
}

} // namespace

DecimalDigits ComputeDecimalDigits(Real80 value) {
    DecimalDigits result;
    result.negative = value.Sign();
    Real80 magnitude;
    result.kind = Classify(value, magnitude);
    if (result.kind != Kind::Finite) return result;

    // The estimate of p from the binary exponent (19728 / 65536 is just below
    // log10 2) is at most one too small, which the test against 10^18 repairs.
    unsigned flags = 0; // masked arithmetic: nothing here can fail
    const int binaryExponent = magnitude.ExponentField() - kBias;
    int& p = result.p;
    p = ((binaryExponent * 19728) >> 16) + 1; // arithmetic shift: floor
    Real80 x = ScaleByPowerOfTen(magnitude, kComputedDigits - p, flags);
    x = masked::RoundToIntegral(x, flags);
    if (!Less(x, powers_of_ten::kSmall[kComputedDigits])) {
        x = ScaleByPowerOfTen(x, -1, flags);
        ++p;
    }
    // Below 10^18 here: two halves of nine digits, taken apart side by side
    // in 32-bit steps, half the chain of one 64-bit division after another.
    constexpr int kHalf = kComputedDigits / 2;
    const uint64_t n = static_cast<uint64_t>(masked::ToInt64(x, flags));
    uint32_t high = static_cast<uint32_t>(n / 1000000000),
             low = static_cast<uint32_t>(n % 1000000000);
    for (int i = kComputedDigits - 1; i >= kHalf; --i) {
        result.digits[i] = static_cast<char>(low % 10);
        low /= 10;
        result.digits[i - kHalf] = static_cast<char>(high % 10);
        high /= 10;
    }
    result.count = kComputedDigits;
    return result;
}

DecimalDigits Cut(const DecimalDigits& digits, int kept) {
    if (digits.kind != Kind::Finite) return digits;
    DecimalDigits result = digits;
    if (kept < 0) {
        result.kind = Kind::Zero;
        result.count = 0;
        return result;
    }
    if (kept > result.count) kept = result.count;
    result.count = kept;
    if (digits.DigitAt(kept) >= 5) {
        int i = kept - 1;
        while (i >= 0 && result.digits[i] == 9)
            result.digits[i--] = 0;
        if (i < 0) { // a carry out of the first digit (always so when kept is 0)
            result.digits[0] = 1;
            result.count = 1;
            ++result.p;
        } else {
            ++result.digits[i];
        }
    }
    while (result.count > 0 && result.digits[result.count - 1] == 0)
        --result.count;
    if (result.count == 0) result.kind = Kind::Zero;
    return result;
}

DecimalDigits Significant(const DecimalDigits& digits) {
    if (digits.kind != Kind::Finite) return digits;
    int first = 0;
    while (first < digits.count && digits.digits[first] == 0)
        ++first;
    DecimalDigits result = digits;
    result.count = 0;
    for (int i = first; i < digits.count; ++i)
        result.digits[result.count++] = digits.digits[i];
    result.p -= first;
    while (result.count > 0 && result.digits[result.count - 1] == 0)
        --result.count;
    if (result.count == 0) result.kind = Kind::Zero;
    return result;
}

} // namespace stvor
