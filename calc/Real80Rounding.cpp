#include "Real80Rounding.h"

namespace stvor::arithmetic {

namespace {

Real80 RoundOutOfRange(SignBit sign, int32_t exp, uint64_t sig, uint64_t extra, unsigned& flags) {
    if (exp <= 0) {
        // Tiny results are judged after rounding, as if the exponent had no
        // lower bound: only all ones rounding up escapes.
        const bool roundsUp = extra >= kIntegerBit;
        const bool tiny = exp < 0 || sig != ~uint64_t{0} || !roundsUp;
        ShiftRightJam(sig, extra, 1 - exp);
        if (tiny && extra != 0) flags |= kUnderflow;
        // The shift leaves bit 63 clear, so the rounding cannot carry out; a
        // denormal that rounds up into bit 63 is the smallest normal.
        RoundSignificand(sig, extra, flags);
        return Pack(sign, (sig & kIntegerBit) ? 1 : 0, sig);
    }
    // Exponent 7FFE rounds to 7FFF, or anything above: out of range.
    if (exp > kExpMax - 1 || RoundSignificand(sig, extra, flags)) {
        flags |= kOverflow | kInexact;
        return Infinity(sign);
    }
    return Pack(sign, exp, sig);
}

} // namespace

STVOR_NOINLINE Flagged RoundPackOutOfRange(SignBit sign, int32_t exp, uint64_t sig,
                                           uint64_t extra) {
    unsigned flags = 0;
    const Real80 z = RoundOutOfRange(sign, exp, sig, extra, flags);
    return {z, flags};
}

} // namespace stvor::arithmetic
