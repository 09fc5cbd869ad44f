// The one rounding of the Real80 arithmetic: the sum, the difference, the
// product and the quotient all end in RoundPack (or NormRoundPack on top of
// it), which rounds an exact result to nearest, ties to even, at 64-bit
// precision and packs it. The one exception is the rounding to an integral
// value (Real80Conversions.cpp): it rounds at the place of the units, which
// moves with the exponent, not at the significand's last bit, and shares only
// the tie rule with this one. Internal.
#pragma once

#include "CodeGeneration.h"
#include "Real80Bits.h"
#include "WideInt.h"

namespace stvor::arithmetic {

using namespace bits;

// Shifts sig:extra right by `dist` (>= 1), keeping in the lowest bit of
// `extra` whether any 1 bit fell off the end ("sticky"), so that rounding
// still sees whether the value lay above, at or below a half. The bits that
// land in `extra` stay exact, down to its second-lowest bit: a difference
// that loses its top bit shifts them back up by one.
constexpr void ShiftRightJam(uint64_t& sig, uint64_t& extra, int32_t dist) {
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

// Exactly one half: up, then to even.
STVOR_COLD inline uint64_t RoundTieToEven(uint64_t sig) {
    return (sig + 1) & ~uint64_t{1};
}

// How a rounding meets an exact half. A product or a quotient is a tie only
// when the low 63 bits of its exact result happen to be zero, so rarely that
// a branch keeps ties off the common chain at no cost (Branch). A sum is a
// tie whenever the smaller operand's last bit falls half a place below the
// larger one's, as often as the figures make it, where a branch the
// processor mispredicts costs more than the one step of a select (Select).
enum class Ties { Branch, Select };

// The rounding step itself: sig.extra to nearest, ties to even, flagging
// inexact. Returns true when it carried out of bit 63 (sig is then 0).
template <Ties ties = Ties::Branch>
inline bool RoundSignificand(uint64_t& sig, uint64_t extra, unsigned& flags) {
    // Without a comparison, which the compiler would turn into a branch on
    // exactness, as random as the operands' low bits.
    flags |= static_cast<unsigned>((extra | (0 - extra)) >> 63) * kInexact;
    if constexpr (ties == Ties::Select) {
        // Up from one half, then an exact half back down to even.
        sig = (sig + (extra >> 63)) & ~static_cast<uint64_t>(extra == kIntegerBit);
    } else if (extra == kIntegerBit) [[unlikely]] {
        // Kept a branch by the cold call (see CodeGeneration.h).
        sig = RoundTieToEven(sig);
    } else {
        sig += extra >> 63; // above one half: up
    }
    return sig == 0;
}

// What a rarely taken path (the special operands, a result out of range)
// gives back: the result and the flags it raised, small enough to come back
// in registers, so that its caller keeps no flags variable in memory for it.
struct Flagged {
    uint16_t signExp;
    uint16_t flags;
    uint64_t sig;

    Flagged(Real80 z, unsigned raised)
        : signExp(z.SignExp()), flags(static_cast<uint16_t>(raised)), sig(z.Significand()) {}
    // The result, its flags ORed into the caller's.
    Real80 Join(unsigned& callerFlags) const {
        callerFlags |= flags;
        return Real80::FromBits(signExp, sig);
    }
};

// RoundPack for results whose exponent lies outside 1 to 7FFD, so that they
// may become denormals, zeros or infinities.
Flagged RoundPackOutOfRange(SignBit sign, int32_t exp, uint64_t sig, uint64_t extra);

// Rounds sign * sig.extra * 2^(exp - bias - 63) and packs it. `sig` must be
// normalised; `exp` may lie outside the format's range either way. Bit 63 of
// `extra` is the first bit below the significand's last; the rest of `extra`
// only tells whether more is nonzero.
template <Ties ties = Ties::Branch>
STVOR_ALWAYS_INLINE Real80 RoundPack(SignBit sign, int32_t exp, uint64_t sig, uint64_t extra,
                                     unsigned& flags) {
    // Exponents 1 to 7FFD cannot leave the normal range by rounding up.
    if (static_cast<uint32_t>(exp - 1) >= kExpMax - 2) [[unlikely]]
        return RoundPackOutOfRange(sign, exp, sig, extra).Join(flags);
    if (RoundSignificand<ties>(sig, extra, flags)) [[unlikely]] {
        sig = kIntegerBit; // carried out of the top: the next power of two
        ++exp;
    }
    return Pack(sign, exp, sig);
}

// Like RoundPack, but `sig` may have leading zeros (after cancellation), which
// are shifted out first, taking bits from `extra`; for the sum, so with its
// ties by a select unless told otherwise. An exact zero is +0, the sum of
// opposites when rounding to nearest.
template <Ties ties = Ties::Select>
STVOR_ALWAYS_INLINE Real80 NormRoundPack(SignBit sign, int32_t exp, uint64_t sig, uint64_t extra,
                                         unsigned& flags) {
    if (sig == 0) [[unlikely]] {
        if (extra == 0) return Real80();
        sig = extra;
        extra = 0;
        exp -= 64;
    }
    // The bits that come up from `extra` are those above its 64 - shift
    // lowest: a shift of 0 takes none. The count is the top bit's place,
    // 63 - shift, which the bit scan gives at once.
    const int shift = LeadingZeros(sig);
    const auto top = static_cast<uint32_t>(shift ^ 63);
    sig = (sig << shift) | wide::ShiftRightPastOne(extra, top);
    extra <<= shift;
    return RoundPack<ties>(sign, exp - shift, sig, extra, flags);
}

} // namespace stvor::arithmetic
