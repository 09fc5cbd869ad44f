// The x87 double-extended arithmetic in software. Each public operation
// unpacks its operands into sign, exponent and significand, settles the
// special operands (NaNs, infinities, zeros, unsupported encodings) the way
// the x87 does, and hands the exact result to the one rounding routine,
// RoundPack. Exponents are kept biased; a significand is normalised when its
// integer bit (bit 63) is set.
#include "Real80.h"

#include "Faults.h"
#include "WideInt.h"

#include <utility>

namespace stvor {
namespace {

constexpr uint64_t kIntegerBit = 0x8000000000000000;
constexpr uint64_t kQuietBit = 0x4000000000000000;
constexpr int32_t kExpMax = 0x7FFF; // infinities and NaNs
constexpr int32_t kBias = 0x3FFF;

// The default NaN that every invalid operation without a NaN operand returns.
constexpr Real80 kIndefinite = Real80::FromBits(0xFFFF, 0xC000000000000000);

constexpr Real80 Pack(bool sign, int32_t exp, uint64_t sig) {
    return Real80::FromBits(static_cast<uint16_t>((sign ? 0x8000 : 0) | exp), sig);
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

// Brings a denormal's significand to bit 63 and returns its true exponent,
// which may fall below 1. A pseudo-denormal means the same as exponent 1.
inline int32_t NormalizeDenormal(uint64_t& sig) {
    const int shift = wide::LeadingZeros64(sig);
    sig <<= shift;
    return 1 - shift;
}

// A denormal operand (pseudo-denormals included) is used at its value, with
// the denormal-operand flag: normalise it in place.
inline void TakeDenormal(int32_t& exp, uint64_t& sig, unsigned& flags) {
    if (IsDenormal(exp, sig)) {
        flags |= kDenormal;
        exp = NormalizeDenormal(sig);
    }
}

// The x87 choice between NaN operands: any signalling NaN raises invalid and
// is returned quiet; a quiet NaN wins over a signalling one; of two NaNs of
// the same kind the larger significand wins, and on equal significands the
// positive one.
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

// Shifts sig:extra right by `dist` (>= 1), keeping in the lowest bit of
// `extra` whether any 1 bit fell off the end ("sticky"), so that rounding
// still sees whether the value lay above, at or below a half. The bits that
// land in `extra` stay exact, down to its second-lowest bit: a difference
// that loses its top bit shifts them back up by one.
inline void ShiftRightJam(uint64_t& sig, uint64_t& extra, int32_t dist) {
    const uint64_t sticky = extra != 0;
    if (dist < 64) {
        extra = (sig << (64 - dist)) | sticky;
        sig >>= dist;
        return;
    }
    if (dist == 64) {
        extra = sig | sticky;
    } else if (dist < 128) {
        extra = (sig >> (dist - 64)) | ((sig << (128 - dist)) != 0) | sticky;
    } else {
        extra = (sig != 0) | sticky;
    }
    sig = 0;
}

// RoundPack for results whose exponent lies outside the normal range, so
// that they become denormals, zeros or infinities.
[[gnu::noinline]] Real80 RoundPackOutOfRange(bool sign, int32_t exp, uint64_t sig, uint64_t extra,
                                             unsigned& flags) {
    if (exp <= 0) {
        // Tiny results are judged after rounding, as if the exponent had no
        // lower bound: only all ones rounding up escapes.
        const bool roundsUp = extra >= kIntegerBit;
        const bool tiny = exp < 0 || sig != ~uint64_t{0} || !roundsUp;
        ShiftRightJam(sig, extra, 1 - exp);
        if (extra != 0) {
            flags |= tiny ? kInexact | kUnderflow : unsigned{kInexact};
            if (extra >= kIntegerBit) {
                ++sig;
                if (extra == kIntegerBit) sig &= ~uint64_t{1}; // tie: to even
            }
        }
        // A denormal that rounds up into bit 63 is the smallest normal.
        return Pack(sign, (sig & kIntegerBit) ? 1 : 0, sig);
    }
    if (exp > kExpMax - 1 || (sig == ~uint64_t{0} && extra >= kIntegerBit)) {
        flags |= kOverflow | kInexact;
        return Pack(sign, kExpMax, kIntegerBit);
    }
    // The largest exponent, not rounding out of it.
    flags |= kInexact * static_cast<unsigned>(extra != 0);
    sig += extra >> 63;
    sig &= ~static_cast<uint64_t>(extra == kIntegerBit);
    return Pack(sign, exp, sig);
}

// Rounds sign * sig.extra * 2^(exp - bias - 63) to nearest, ties to even, at
// 64-bit precision, and packs it. `sig` must be normalised; `exp` may lie
// outside the format's range either way. Bit 63 of `extra` is the first bit
// below the significand's last; the rest of `extra` only tells whether more
// is nonzero.
inline Real80 RoundPack(bool sign, int32_t exp, uint64_t sig, uint64_t extra, unsigned& flags) {
    // Exponents 1 to 7FFD cannot leave the normal range by rounding up.
    if (static_cast<uint32_t>(exp - 1) >= kExpMax - 2) [[unlikely]]
        return RoundPackOutOfRange(sign, exp, sig, extra, flags);
    flags |= kInexact * static_cast<unsigned>(extra != 0);
    // Ties are rare enough that a branch keeps them off the common chain.
    if (extra == kIntegerBit) [[unlikely]]
        sig = (sig + 1) & ~uint64_t{1}; // exactly one half: to even
    else
        sig += extra >> 63; // above one half: up
    if (sig == 0) [[unlikely]] {
        // Carried out of the top: the next power of two.
        sig = kIntegerBit;
        ++exp;
    }
    return Pack(sign, exp, sig);
}

// Like RoundPack, but `sig` may have leading zeros (after cancellation), which
// are shifted out first, taking bits from `extra`.
Real80 NormRoundPack(bool sign, int32_t exp, uint64_t sig, uint64_t extra, unsigned& flags) {
    if (sig == 0) {
        sig = extra;
        extra = 0;
        exp -= 64;
    }
    const int shift = wide::LeadingZeros64(sig);
    if (shift != 0) {
        sig = (sig << shift) | (extra >> (64 - shift));
        extra <<= shift;
        exp -= shift;
    }
    return RoundPack(sign, exp, sig, extra, flags);
}

// Handles unsupported encodings and NaNs, which take precedence over
// everything else in every binary operation. Returns true with `z` set when
// one of them decided the result.
inline bool InvalidOrNaN(Real80 a, Real80 b, Real80& z, unsigned& flags) {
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

// True when both operands are normal numbers (exponent field 1..7FFE with the
// integer bit set): the common case that needs no special handling.
inline bool BothNormal(int32_t expA, uint64_t sigA, int32_t expB, uint64_t sigB) {
    const bool normalA = static_cast<uint32_t>(expA - 1) < kExpMax - 1 && (sigA & kIntegerBit);
    const bool normalB = static_cast<uint32_t>(expB - 1) < kExpMax - 1 && (sigB & kIntegerBit);
    return normalA && normalB;
}

// |a| + |b| with the sign signZ; both finite and nonzero, exponents true
// (denormals already normalised).
Real80 AddMagnitudes(bool signZ, int32_t expA, uint64_t sigA, int32_t expB, uint64_t sigB,
                     unsigned& flags) {
    if (expA < expB) {
        std::swap(expA, expB);
        std::swap(sigA, sigB);
    }
    uint64_t extra = 0;
    const int32_t dist = expA - expB;
    if (dist != 0) ShiftRightJam(sigB, extra, dist);
    uint64_t sig = sigA + sigB;
    int32_t exp = expA;
    if (sig < sigA) {
        // Carry out of bit 63: one more bit of magnitude.
        extra = (sig << 63) | (extra != 0);
        sig = (sig >> 1) | kIntegerBit;
        ++exp;
    }
    return RoundPack(signZ, exp, sig, extra, flags);
}

// |a| - |b|, the sign of a given as signA; both finite and nonzero, exponents
// true. An exact zero difference is +0 under rounding to nearest.
Real80 SubMagnitudes(bool signA, int32_t expA, uint64_t sigA, int32_t expB, uint64_t sigB,
                     unsigned& flags) {
    bool signZ = signA;
    if (expA < expB || (expA == expB && sigA < sigB)) {
        std::swap(expA, expB);
        std::swap(sigA, sigB);
        signZ = !signZ;
    }
    if (expA == expB && sigA == sigB) return Real80();
    uint64_t extra = 0;
    const int32_t dist = expA - expB;
    if (dist != 0) ShiftRightJam(sigB, extra, dist);
    // (sigA:0) - (sigB:extra) as one 128-bit subtraction.
    const uint64_t sig = sigA - sigB - (extra != 0);
    extra = -extra;
    return NormRoundPack(signZ, expA, sig, extra, flags);
}

// The sum of two finite nonzero operands (signB already the effective sign),
// exponents true. Operands less than 64 binary places apart, the common case,
// go without data-dependent branches: the smaller one, aligned, fits two
// words exactly, both the sum and the difference are formed, and the wanted
// one is normalised by at most one place right or any number of places left.
[[gnu::always_inline]] inline Real80 AddFinite(bool signA, int32_t expA, uint64_t sigA, bool signB,
                                               int32_t expB, uint64_t sigB, unsigned& flags) {
    // X is the larger magnitude, Y the smaller; the sum has X's sign. The
    // order comes from one wide comparison (exponent, then significand), and
    // the choice is made with masks, as it is as random as the operands.
    const bool swap = expA - expB - static_cast<int32_t>(sigA < sigB) < 0;
    const uint64_t mask = uint64_t{0} - swap;
    const uint64_t sigX = sigA ^ ((sigA ^ sigB) & mask), sigY = sigB ^ ((sigA ^ sigB) & mask);
    const int32_t expMask = -static_cast<int32_t>(swap);
    const int32_t expX = expA ^ ((expA ^ expB) & expMask), expY = expB ^ ((expA ^ expB) & expMask);
    const bool signZ = signA ^ ((signA ^ signB) & swap);
    const uint32_t dist = static_cast<uint32_t>(expX - expY);
    const bool subtract = signA != signB;
    if (dist >= 64) [[unlikely]] {
        if (!subtract) return AddMagnitudes(signZ, expX, sigX, expY, sigY, flags);
        return SubMagnitudes(signZ, expX, sigX, expY, sigY, flags);
    }
    // Y shifted right by dist places: yHi.yLo.
    const uint64_t yHi = sigY >> dist;
    const uint64_t yLo = (sigY << (63 - dist)) << 1;

    // X + Y: a carry out of bit 63 takes one place right.
    const uint64_t sumHi = sigX + yHi;
    const bool carry = (sumHi < sigX) & !subtract;
    // X - Y as one 128-bit subtraction; it is below X by less than a half
    // unless dist <= 1, and then its low word holds one bit at most.
    const uint64_t difHi = sigX - yHi - (yLo != 0);
    const uint64_t subMask = uint64_t{0} - subtract;
    const uint64_t hi = sumHi ^ ((sumHi ^ difHi) & subMask);
    const uint64_t lo = yLo ^ ((yLo ^ (0 - yLo)) & subMask);
    if ((hi == 0) & !carry) [[unlikely]] {
        if (lo == 0) return Real80(); // exact cancellation: +0
        return NormRoundPack(signZ, expX, 0, lo, flags);
    }
    // Places to shift left: 0 for sums; of no use, but defined, after a carry.
    const int left = wide::LeadingZeros64(hi | carry);
    const uint64_t sigLeft = (hi << left) | ((lo >> 1) >> (63 - left));
    const uint64_t extraLeft = lo << left;
    const uint64_t sigRight = (sumHi >> 1) | kIntegerBit;
    const uint64_t extraRight = (sumHi << 63) | (yLo >> 1) | (yLo & 1);
    const uint64_t carryMask = uint64_t{0} - carry;
    const uint64_t sig = sigLeft ^ ((sigLeft ^ sigRight) & carryMask);
    const uint64_t extra = extraLeft ^ ((extraLeft ^ extraRight) & carryMask);
    const int32_t exp = expX - left + ((left + 1) & -static_cast<int32_t>(carry));
    return RoundPack(signZ, exp, sig, extra, flags);
}

// a + b, or a - b when negateB, for operands that are not both normal; the
// NaN rules see b as given.
[[gnu::noinline]] Real80 AddOrSubSpecial(Real80 a, Real80 b, bool negateB, unsigned& flags) {
    const bool signA = a.Sign();
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    const bool signB = b.Sign() != negateB;
    int32_t expB = b.ExponentField();
    uint64_t sigB = b.Significand();
    Real80 z;
    if (InvalidOrNaN(a, b, z, flags)) return z;
    if (expA == kExpMax || expB == kExpMax) {
        if (expA == kExpMax && expB == kExpMax && signA != signB) {
            flags |= kInvalid; // inf - inf
            return kIndefinite;
        }
        if (IsDenormal(expA, sigA) || IsDenormal(expB, sigB)) flags |= kDenormal;
        return expA == kExpMax ? Pack(signA, kExpMax, kIntegerBit)
                               : Pack(signB, kExpMax, kIntegerBit);
    }
    TakeDenormal(expA, sigA, flags);
    TakeDenormal(expB, sigB, flags);
    if (sigA == 0) {
        // Zeros: -0 + -0 is -0, any other sum of zeros +0.
        if (sigB == 0) return Pack(signA && signB, 0, 0);
        return RoundPack(signB, expB, sigB, 0, flags);
    }
    if (sigB == 0) return RoundPack(signA, expA, sigA, 0, flags);
    return AddFinite(signA, expA, sigA, signB, expB, sigB, flags);
}

// a + b, or a - b when negateB, by the general route: every operand and
// every result.
[[gnu::noinline]] Real80 AddOrSubGeneral(Real80 a, Real80 b, bool negateB, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (!BothNormal(expA, sigA, expB, sigB)) return AddOrSubSpecial(a, b, negateB, flags);
    return AddFinite(a.Sign(), expA, sigA, b.Sign() != negateB, expB, sigB, flags);
}

// a + b, or a - b when negateB. Nearly every sum of a calculation has normal
// operands well inside the range, less than 64 places apart, and a result
// that stays within one place of the larger operand; that case is done here
// along the shortest chain of dependent steps, since each sum of a chain waits
// for the one before. The rare cases call `general`, which settles them by the
// general route; handing it in lets the trapping operators keep their flags,
// and the general route's frame, off the common path.
template <class General>
[[gnu::always_inline]] inline Real80 AddOrSub(Real80 a, Real80 b, bool negateB, unsigned& flags,
                                              General general) {
    const uint32_t seA = a.SignExp();
    const uint32_t seB = b.SignExp() ^ (negateB ? 0x8000u : 0u);
    const int32_t expA = static_cast<int32_t>(seA & 0x7FFF),
                  expB = static_cast<int32_t>(seB & 0x7FFF);
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    // Exponent fields 2 to 7FFC: a place more or less, and a rounding carry,
    // keep the result normal and finite, so no underflow or overflow.
    const bool inRange = static_cast<uint32_t>(expA - 2) < kExpMax - 4 &&
                         static_cast<uint32_t>(expB - 2) < kExpMax - 4 &&
                         (sigA & sigB & kIntegerBit);
    if (!inRange) [[unlikely]]
        return general();
    // X is the larger magnitude, Y the smaller; the result has X's sign.
    const int32_t diff = expA - expB;
    const bool swap = diff - static_cast<int32_t>(sigA < sigB) < 0;
    const uint64_t sigX = swap ? sigB : sigA, sigY = swap ? sigA : sigB;
    uint32_t seZ = swap ? seB : seA;
    const uint32_t dist = static_cast<uint32_t>(swap ? -diff : diff);
    if (dist >= 64) [[unlikely]]
        return general();
    // Y shifted right by dist places, exactly: yHi.yLo.
    const uint64_t yHi = sigY >> dist;
    const uint64_t yLo = (sigY << 1) << (63 - dist);
    uint64_t sig, extra;
    if (((seA ^ seB) & 0x8000) == 0) {
        // A sum is normal or carries one place over.
        sig = sigX + yHi;
        extra = yLo;
        if (sig < sigX) {
            extra = (sig << 63) | (yLo >> 1) | (yLo & 1);
            sig = (sig >> 1) | kIntegerBit;
            ++seZ;
        }
    } else {
        // A difference of operands two or more places apart is normal or one
        // place short; anything shorter (cancellation, an exact zero) goes
        // the general way.
        sig = sigX - yHi - static_cast<uint64_t>(yLo != 0);
        extra = 0 - yLo;
        if (sig < kIntegerBit) {
            if (sig < (kIntegerBit >> 1)) [[unlikely]]
                return general();
            sig = (sig << 1) | (extra >> 63);
            extra <<= 1;
            --seZ;
        }
    }
    // Round to nearest, ties to even; the exponent is in range by the test above.
    flags |= kInexact * static_cast<unsigned>(extra != 0);
    if (extra == kIntegerBit) [[unlikely]]
        sig = (sig + 1) & ~uint64_t{1}; // exactly one half: to even
    else
        sig += extra >> 63; // above one half: up
    if (sig == 0) [[unlikely]] {
        sig = kIntegerBit; // carried out of the top: the next power of two
        ++seZ;
    }
    return Real80::FromBits(static_cast<uint16_t>(seZ), sig);
}

// The normalised product of two finite nonzero operands.
Real80 MulFinite(bool signZ, int32_t expA, uint64_t sigA, int32_t expB, uint64_t sigB,
                 unsigned& flags) {
    uint64_t hi, lo;
    wide::Mul64To128(sigA, sigB, hi, lo);
    // The product of two values in [1, 2) lies in [1, 4): its top bit is 126
    // or 127.
    const uint32_t shift = static_cast<uint32_t>(~hi >> 63); // 1 when below 2
    hi = (hi << shift) | ((lo >> 63) & shift);
    lo <<= shift;
    const int32_t exp = expA + expB - (kBias - 1) - static_cast<int32_t>(shift);
    return RoundPack(signZ, exp, hi, lo, flags);
}

// The normalised quotient of two finite nonzero operands: 64 quotient bits
// from one 128 / 64 division, and the remainder for the rounding bits.
Real80 DivFinite(bool signZ, int32_t expA, uint64_t sigA, int32_t expB, uint64_t sigB,
                 unsigned& flags) {
    // A quotient below 1 takes one more numerator bit.
    const uint32_t below = sigA < sigB;
    const uint64_t hi = sigA >> (below ^ 1);
    const uint64_t lo = (sigA << 63) & (uint64_t{0} - (below ^ 1));
    const int32_t exp = expA - expB + kBias - static_cast<int32_t>(below);
    uint64_t rem;
    const uint64_t q = wide::Div128By64(hi, lo, sigB, rem);
    // The remainder against half the divisor gives the rounding bit (rem >=
    // sigB - rem) and whether anything lies below it.
    const uint64_t rest = sigB - rem;
    const uint64_t extra =
        (static_cast<uint64_t>(rem >= rest) << 63) | static_cast<uint64_t>(rem != 0 && rem != rest);
    return RoundPack(signZ, exp, q, extra, flags);
}

// a * b for operands that are not both normal.
[[gnu::noinline]] Real80 MulSpecial(Real80 a, Real80 b, unsigned& flags) {
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    int32_t expB = b.ExponentField();
    uint64_t sigB = b.Significand();
    const bool signZ = a.Sign() != b.Sign();
    Real80 z;
    if (InvalidOrNaN(a, b, z, flags)) return z;
    const bool zeroA = expA == 0 && sigA == 0, zeroB = expB == 0 && sigB == 0;
    if (expA == kExpMax || expB == kExpMax) {
        if (zeroA || zeroB) {
            flags |= kInvalid; // 0 * inf
            return kIndefinite;
        }
        if (IsDenormal(expA, sigA) || IsDenormal(expB, sigB)) flags |= kDenormal;
        return Pack(signZ, kExpMax, kIntegerBit);
    }
    TakeDenormal(expA, sigA, flags);
    TakeDenormal(expB, sigB, flags);
    if (zeroA || zeroB) return Pack(signZ, 0, 0);
    return MulFinite(signZ, expA, sigA, expB, sigB, flags);
}

// a / b for operands that are not both normal.
[[gnu::noinline]] Real80 DivSpecial(Real80 a, Real80 b, unsigned& flags) {
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    int32_t expB = b.ExponentField();
    uint64_t sigB = b.Significand();
    const bool signZ = a.Sign() != b.Sign();
    Real80 z;
    if (InvalidOrNaN(a, b, z, flags)) return z;
    const bool zeroA = expA == 0 && sigA == 0, zeroB = expB == 0 && sigB == 0;
    const bool infA = expA == kExpMax, infB = expB == kExpMax;
    if ((infA && infB) || (zeroA && zeroB)) {
        flags |= kInvalid; // inf / inf, 0 / 0
        return kIndefinite;
    }
    if (zeroB) {
        // Division by zero comes before the check of a denormal dividend;
        // an infinite dividend divides by zero without a fault.
        if (!infA) flags |= kZeroDivide;
        return Pack(signZ, kExpMax, kIntegerBit);
    }
    TakeDenormal(expA, sigA, flags);
    TakeDenormal(expB, sigB, flags);
    if (infA) return Pack(signZ, kExpMax, kIntegerBit);
    if (infB || zeroA) return Pack(signZ, 0, 0);
    return DivFinite(signZ, expA, sigA, expB, sigB, flags);
}

inline Real80 Multiply(Real80 a, Real80 b, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (!BothNormal(expA, sigA, expB, sigB)) [[unlikely]]
        return MulSpecial(a, b, flags);
    return MulFinite(a.Sign() != b.Sign(), expA, sigA, expB, sigB, flags);
}

inline Real80 Divide(Real80 a, Real80 b, unsigned& flags) {
    const int32_t expA = a.ExponentField(), expB = b.ExponentField();
    const uint64_t sigA = a.Significand(), sigB = b.Significand();
    if (!BothNormal(expA, sigA, expB, sigB)) [[unlikely]]
        return DivSpecial(a, b, flags);
    return DivFinite(a.Sign() != b.Sign(), expA, sigA, expB, sigB, flags);
}

// Rounds a finite nonzero value to an integral one, ties to even, keeping its
// sign; `exp` is the true exponent of the normalised `sig`.
Real80 RoundFiniteToIntegral(bool sign, int32_t exp, uint64_t sig, unsigned& flags) {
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

Real80 Add(Real80 a, Real80 b, unsigned& flags) {
    return AddOrSub(a, b, false, flags, [&] { return AddOrSubGeneral(a, b, false, flags); });
}

Real80 Sub(Real80 a, Real80 b, unsigned& flags) {
    return AddOrSub(a, b, true, flags, [&] { return AddOrSubGeneral(a, b, true, flags); });
}

Real80 Mul(Real80 a, Real80 b, unsigned& flags) {
    return Multiply(a, b, flags);
}

Real80 Div(Real80 a, Real80 b, unsigned& flags) {
    return Divide(a, b, flags);
}

Real80 RoundToIntegral(Real80 a, unsigned& flags) {
    const bool signA = a.Sign();
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    if (IsUnsupported(expA, sigA)) {
        flags |= kInvalid;
        return kIndefinite;
    }
    if (IsNaN(expA, sigA)) return PropagateNaN(a, a, flags);
    if (expA == kExpMax || sigA == 0) return a; // infinities and zeros
    if (expA == 0) {
        flags |= kDenormal;
        expA = NormalizeDenormal(sigA);
    }
    return RoundFiniteToIntegral(signA, expA, sigA, flags);
}

int64_t ToInt64(Real80 a, unsigned& flags) {
    constexpr int64_t kIndefiniteInt = INT64_MIN;
    const bool signA = a.Sign();
    int32_t expA = a.ExponentField();
    uint64_t sigA = a.Significand();
    if (IsUnsupported(expA, sigA) || expA == kExpMax) {
        flags |= kInvalid; // unsupported, infinities and NaNs
        return kIndefiniteInt;
    }
    if (sigA == 0) return 0;
    // A denormal operand of the store raises no denormal flag, only inexact.
    if (expA == 0) expA = NormalizeDenormal(sigA);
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
    if (expZ > kBias + 63) {
        flags |= kInvalid;
        return kIndefiniteInt;
    }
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
    if (value == 0) return Real80();
    const bool sign = value < 0;
    uint64_t sig = sign ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const int shift = wide::LeadingZeros64(sig);
    return Pack(sign, kBias + 63 - shift, sig << shift);
}

bool Less(Real80 a, Real80 b) {
    // Magnitudes as (true exponent, normalised significand), zero as lowest.
    auto magnitude = [](Real80 x, int32_t& exp, uint64_t& sig) {
        exp = x.ExponentField();
        sig = x.Significand();
        if (sig == 0) {
            exp = INT32_MIN;
        } else {
            if (exp == 0) exp = 1;
            const int shift = wide::LeadingZeros64(sig);
            sig <<= shift;
            exp -= shift;
        }
    };
    int32_t expA, expB;
    uint64_t sigA, sigB;
    magnitude(a, expA, sigA);
    magnitude(b, expB, sigB);
    const bool zeroA = sigA == 0, zeroB = sigB == 0;
    if (zeroA && zeroB) return false;
    const bool negA = a.Sign() && !zeroA, negB = b.Sign() && !zeroB;
    if (negA != negB) return negA;
    const bool aBelowB = expA < expB || (expA == expB && sigA < sigB);
    const bool equal = expA == expB && sigA == sigB;
    return negA ? !aBelowB && !equal : aBelowB;
}

void ThrowTrapped(unsigned flags) {
    if (flags & kInvalid) throw EInvalidOp();
    if (flags & kZeroDivide) throw EZeroDivide();
    if (flags & kOverflow) throw EOverflow();
}

// The conditions that control word 0x1332 traps. Testing them here keeps the
// call of ThrowTrapped off the path of every operation that does not fault.
constexpr unsigned kTrappedFlags = kInvalid | kZeroDivide | kOverflow;

namespace {

// The general route of a trapping sum, with flags of its own.
[[gnu::noinline]] Real80 AddOrSubTrapping(Real80 a, Real80 b, bool negateB) {
    unsigned flags = 0;
    const Real80 z = AddOrSubGeneral(a, b, negateB, flags);
    if (flags & kTrappedFlags) [[unlikely]]
        ThrowTrapped(flags);
    return z;
}

} // namespace

// The common path raises at most inexact, which this control word masks.
Real80 operator+(Real80 a, Real80 b) {
    unsigned flags = 0;
    return AddOrSub(a, b, false, flags, [&] { return AddOrSubTrapping(a, b, false); });
}

Real80 operator-(Real80 a, Real80 b) {
    unsigned flags = 0;
    return AddOrSub(a, b, true, flags, [&] { return AddOrSubTrapping(a, b, true); });
}

Real80 operator*(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = Multiply(a, b, flags);
    if (flags & kTrappedFlags) [[unlikely]]
        ThrowTrapped(flags);
    return z;
}

Real80 operator/(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = Divide(a, b, flags);
    if (flags & kTrappedFlags) [[unlikely]]
        ThrowTrapped(flags);
    return z;
}

} // namespace stvor
