// The bit-level view of a Real80 that the arithmetic and the number texts
// share: the fields of the format, packing them, and the classes of encodings.
// Internal to the core. Exponents are kept biased; a significand is
// normalised when its integer bit (bit 63) is set.
#pragma once

#include "Real80.h"

#include <bit>
#include <cstdint>

namespace stvor::bits {

constexpr uint64_t kIntegerBit = 0x8000000000000000;
constexpr uint64_t kQuietBit = 0x4000000000000000;
constexpr uint16_t kSignBit = 0x8000;
constexpr int32_t kExpMax = 0x7FFF; // infinities and NaNs
constexpr int32_t kBias = 0x3FFF;   // the exponent field of 1

// The default NaN that every invalid operation without a NaN operand returns.
constexpr Real80 kIndefinite = Real80::FromBits(0xFFFF, 0xC000000000000000);
constexpr Real80 kTen = Real80::FromBits(kBias + 3, 0xA000000000000000);

// A sign as the bit it is in the format, 0 or kSignBit, so that it passes
// from the operands to the result without being taken out and put back.
using SignBit = uint32_t;

constexpr SignBit SignOf(Real80 x) {
    return x.SignExp() & kSignBit;
}

constexpr Real80 Pack(SignBit sign, int32_t exp, uint64_t sig) {
    return Real80::FromBits(static_cast<uint16_t>(sign | static_cast<uint32_t>(exp)), sig);
}

constexpr Real80 Infinity(SignBit sign) {
    return Pack(sign, kExpMax, kIntegerBit);
}

// Count of leading zero bits; 64 for 0.
constexpr int LeadingZeros(uint64_t x) {
    return std::countl_zero(x);
}

// Exact: every integer below 2^64 is a Real80, normalised so that its top bit
// is the integer bit.
constexpr Real80 FromUnsigned(uint64_t value) {
    if (value == 0) return Real80();
    const int shift = LeadingZeros(value);
    return Pack(0, kBias + 63 - shift, value << shift);
}

// A finite value with a nonzero exponent field must carry its integer bit;
// without it (unnormals, pseudo-infinities, pseudo-NaNs) the x87 refuses the
// operand as an invalid operation.
constexpr bool IsUnsupported(int32_t exp, uint64_t sig) {
    return exp != 0 && !(sig & kIntegerBit);
}

constexpr bool IsNaN(int32_t exp, uint64_t sig) {
    return exp == kExpMax && (sig << 1) != 0;
}

constexpr bool IsSignalling(uint64_t sig) {
    return !(sig & kQuietBit);
}

// Denormals proper and pseudo-denormals (exponent field 0, integer bit set).
constexpr bool IsDenormal(int32_t exp, uint64_t sig) {
    return exp == 0 && sig != 0;
}

constexpr bool IsZero(int32_t exp, uint64_t sig) {
    return exp == 0 && sig == 0;
}

// A normal number: exponent field 1 to 7FFE with the integer bit set, the
// common case that needs no special handling.
constexpr bool IsNormal(int32_t exp, uint64_t sig) {
    return static_cast<uint32_t>(exp - 1) < kExpMax - 1 && (sig & kIntegerBit);
}

// Both operands normal, tested at once: one branch for the common case.
constexpr bool BothNormal(int32_t expA, uint64_t sigA, int32_t expB, uint64_t sigB) {
    const bool expsInRange = (static_cast<uint32_t>(expA - 1) < kExpMax - 1) &
                             (static_cast<uint32_t>(expB - 1) < kExpMax - 1);
    return expsInRange & ((sigA & sigB) >> 63 != 0);
}

// Brings a denormal's significand to bit 63 and returns its true exponent,
// which may fall below 1. A pseudo-denormal means the same as exponent 1.
constexpr int32_t NormalizeDenormal(uint64_t& sig) {
    const int shift = LeadingZeros(sig);
    sig <<= shift;
    return 1 - shift;
}

// A denormal operand (pseudo-denormals included) is used at its value, with
// the denormal-operand flag: normalise it in place.
constexpr void TakeDenormal(int32_t& exp, uint64_t& sig, unsigned& flags) {
    if (IsDenormal(exp, sig)) {
        flags |= kDenormal;
        exp = NormalizeDenormal(sig);
    }
}

} // namespace stvor::bits
