#include "Real80Special.h"

#include "Real80Addition.h"
#include "Real80MulDiv.h"

namespace stvor::arithmetic {

namespace {

// An operand's fields: auto [signA, expA, sigA] = Unpack(a).
struct Fields {
    SignBit sign;
    int32_t exp;
    uint64_t sig;
};

Fields Unpack(Real80 x) {
    return {SignOf(x), x.ExponentField(), x.Significand()};
}

} // namespace

// Any signalling NaN raises invalid and is returned quiet; a quiet NaN wins
// over a signalling one; of two NaNs of the same kind the larger significand
// wins, and on equal significands the positive one.
Real80 PropagateNaN(Real80 a, Real80 b, unsigned& flags) {
    const bool nanA = IsNaN(a.ExponentField(), a.Significand());
    const bool nanB = IsNaN(b.ExponentField(), b.Significand());
    const bool snanA = nanA && IsSignalling(a.Significand());
    const bool snanB = nanB && IsSignalling(b.Significand());
    if (snanA || snanB) flags |= kInvalid;
    Real80 z;
    if (nanA && nanB) {
        if (snanA != snanB) {
            z = snanA ? b : a;
        } else if (a.Significand() != b.Significand()) {
            z = a.Significand() > b.Significand() ? a : b;
        } else {
            z = a.Sign() ? b : a;
        }
    } else {
        z = nanA ? a : b;
    }
    return Real80::FromBits(z.SignExp(), z.Significand() | kQuietBit);
}

bool InvalidOrNaN(Real80 a, Real80 b, Real80& z, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (IsUnsupported(expA, sigA) || IsUnsupported(expB, sigB)) {
        flags |= kInvalid;
        z = kIndefinite;
        return true;
    }
    if (IsNaN(expA, sigA) || IsNaN(expB, sigB)) {
        z = PropagateNaN(a, b, flags);
        return true;
    }
    return false;
}

namespace {

Real80 AddSpecialCases(Real80 a, Real80 b, unsigned& flags) {
    auto [signA, expA, sigA] = Unpack(a);
    auto [signB, expB, sigB] = Unpack(b);
    Real80 z;
    if (InvalidOrNaN(a, b, z, flags)) return z;
    if (expA == kExpMax || expB == kExpMax) {
        if (expA == kExpMax && expB == kExpMax && signA != signB) {
            flags |= kInvalid; // inf - inf
            return kIndefinite;
        }
        if (IsDenormal(expA, sigA) || IsDenormal(expB, sigB)) flags |= kDenormal;
        return Infinity(expA == kExpMax ? signA : signB);
    }
    TakeDenormal(expA, sigA, flags);
    TakeDenormal(expB, sigB, flags);
    if (sigA == 0) {
        // Zeros: -0 + -0 is -0, any other sum of zeros +0.
        if (sigB == 0) return Pack(signA & signB, 0, 0);
        return RoundPack(signB, expB, sigB, 0, flags);
    }
    if (sigB == 0) return RoundPack(signA, expA, sigA, 0, flags);
    return AddFinite(signA, expA, sigA, signB, expB, sigB, flags);
}

Real80 MulSpecialCases(Real80 a, Real80 b, unsigned& flags) {
    auto [signA, expA, sigA] = Unpack(a);
    auto [signB, expB, sigB] = Unpack(b);
    const SignBit signZ = signA ^ signB;
    Real80 z;
    if (InvalidOrNaN(a, b, z, flags)) return z;
    const bool zeroA = IsZero(expA, sigA), zeroB = IsZero(expB, sigB);
    if (expA == kExpMax || expB == kExpMax) {
        if (zeroA || zeroB) {
            flags |= kInvalid; // 0 * inf
            return kIndefinite;
        }
        if (IsDenormal(expA, sigA) || IsDenormal(expB, sigB)) flags |= kDenormal;
        return Infinity(signZ);
    }
    TakeDenormal(expA, sigA, flags);
    TakeDenormal(expB, sigB, flags);
    if (zeroA || zeroB) return Pack(signZ, 0, 0);
    return MulFinite(signZ, expA, sigA, expB, sigB, flags);
}

Real80 DivSpecialCases(Real80 a, Real80 b, unsigned& flags) {
    auto [signA, expA, sigA] = Unpack(a);
    auto [signB, expB, sigB] = Unpack(b);
    const SignBit signZ = signA ^ signB;
    Real80 z;
    if (InvalidOrNaN(a, b, z, flags)) return z;
    const bool zeroA = IsZero(expA, sigA), zeroB = IsZero(expB, sigB);
    const bool infA = expA == kExpMax, infB = expB == kExpMax;
    if ((infA && infB) || (zeroA && zeroB)) {
        flags |= kInvalid; // inf / inf, 0 / 0
        return kIndefinite;
    }
    if (zeroB) {
        // Division by zero comes before the check of a denormal dividend;
        // an infinite dividend divides by zero without a fault.
        if (!infA) flags |= kZeroDivide;
        return Infinity(signZ);
    }
    TakeDenormal(expA, sigA, flags);
    TakeDenormal(expB, sigB, flags);
    if (infA) return Infinity(signZ);
    if (infB || zeroA) return Pack(signZ, 0, 0);
    return DivFinite(signZ, expA, sigA, expB, {sigB}, flags);
}

} // namespace

// Each with flags of its own, which come back in registers beside the result.
Flagged AddSpecial(Real80 a, Real80 b) {
    unsigned flags = 0;
    return {AddSpecialCases(a, b, flags), flags};
}

Flagged MulSpecial(Real80 a, Real80 b) {
    unsigned flags = 0;
    return {MulSpecialCases(a, b, flags), flags};
}

Flagged DivSpecial(Real80 a, Real80 b) {
    unsigned flags = 0;
    return {DivSpecialCases(a, b, flags), flags};
}

} // namespace stvor::arithmetic
