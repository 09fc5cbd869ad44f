// Between Real80 and the integers: FRNDINT, FISTP m64 and FILD.
#include "Real80.h"

#include "Real80Bits.h"
#include "Real80Special.h"

namespace stvor {

using namespace arithmetic;

namespace {

// Rounds a finite nonzero value to an integral one, ties to even, keeping its
// sign; `exp` is the true exponent of the normalised `sig`.
Real80 RoundFiniteToIntegral(SignBit sign, int32_t exp, uint64_t sig, unsigned& flags) {
    if (exp >= kBias + 63) return Pack(sign, exp, sig); // no fraction bits
    if (exp < kBias - 1) {
        flags |= kInexact; // below one half
        return Pack(sign, 0, 0);
    }
    if (exp == kBias - 1) {
        // In [1/2, 1): exactly one half goes to even zero, the rest to one.
        flags |= kInexact;
        return sig == kIntegerBit ? Pack(sign, 0, 0) : Pack(sign, kBias, kIntegerBit);
    }
    const uint64_t lastBit = uint64_t{1} << (kBias + 63 - exp);
    const uint64_t fraction = sig & (lastBit - 1);
    if (fraction == 0) return Pack(sign, exp, sig);
    flags |= kInexact;
    const uint64_t half = lastBit >> 1;
    sig &= ~(lastBit - 1);
    if (fraction > half || (fraction == half && (sig & lastBit))) {
        sig += lastBit;
        if (sig == 0) {
            sig = kIntegerBit;
            ++exp;
        }
    }
    return Pack(sign, exp, sig);
}

} // namespace

namespace masked {

Real80 RoundToIntegral(Real80 a, unsigned& flags) {
    const SignBit signA = SignOf(a);
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    if (IsNormal(expA, sigA)) [[likely]]
        return RoundFiniteToIntegral(signA, expA, sigA, flags);
    Real80 z;
    if (InvalidOrNaN(a, a, z, flags)) return z;
    if (expA == kExpMax || sigA == 0) return a; // infinities and zeros
    TakeDenormal(expA, sigA, flags);
    return RoundFiniteToIntegral(signA, expA, sigA, flags);
}

int64_t ToInt64(Real80 a, unsigned& flags) {
    constexpr int64_t kIndefiniteInt = INT64_MIN;
    const SignBit signA = SignOf(a);
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    if (IsUnsupported(expA, sigA) || expA == kExpMax) {
        flags |= kInvalid; // unsupported, infinities and NaNs
        return kIndefiniteInt;
    }
    if (sigA == 0) return 0;
    // A denormal operand of the store raises no denormal flag, only inexact.
    if (expA == 0) expA = NormalizeDenormal(sigA);
    // From 2^64 up nothing fits; below, rounding can reach 2^63 at most.
    if (expA > kBias + 63) {
        flags |= kInvalid;
        return kIndefiniteInt;
    }
    unsigned roundFlags = 0;
    const Real80 z = RoundFiniteToIntegral(signA, expA, sigA, roundFlags);
    if (z.Significand() == 0) {
        flags |= roundFlags;
        return 0;
    }
    const int32_t expZ = z.ExponentField();
    const uint64_t magnitude = z.Significand() >> (kBias + 63 - expZ);
    // 2^63 fits only as the most negative value.
    if (expZ == kBias + 63 && (!signA || magnitude != kIntegerBit)) {
        flags |= kInvalid;
        return kIndefiniteInt;
    }
    flags |= roundFlags;
    return signA ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

} // namespace masked

Real80 FromInt64(int64_t value) {
    const bool sign = value < 0;
    const uint64_t magnitude =
        sign ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const Real80 z = FromUnsigned(magnitude);
    return sign ? -z : z;
}

} // namespace stvor
