// The public Real80 operations, each a thin call of its part: the addition
// (Real80Addition.h), the multiplication and division (Real80MulDiv.h), the
// special operands (Real80Special.cpp), the rounding (Real80Rounding.h).
#include "Real80.h"

#include "Faults.h"
#include "Real80Addition.h"
#include "Real80MulDiv.h"

namespace stvor {

namespace masked {

namespace {

// One body for both, so that the addition is inlined once.
[[gnu::noinline]] Real80 AddOrSub(Real80 a, Real80 b, bool negateB, unsigned& flags) {
    return bits::Add(a, b, negateB, flags, [&] { return bits::AddSpecial(a, b, negateB, flags); });
}

} // namespace

Real80 Add(Real80 a, Real80 b, unsigned& flags) {
    return AddOrSub(a, b, false, flags);
}

Real80 Sub(Real80 a, Real80 b, unsigned& flags) {
    return AddOrSub(a, b, true, flags);
}

Real80 Mul(Real80 a, Real80 b, unsigned& flags) {
    return bits::Mul(a, b, flags);
}

Real80 Div(Real80 a, Real80 b, unsigned& flags) {
    return bits::Div(a, b, flags);
}

} // namespace masked

bool Less(Real80 a, Real80 b) {
    // Magnitudes as (true exponent, normalised significand), zero as lowest.
    auto magnitude = [](Real80 x, int32_t& exp, uint64_t& sig) {
        exp = x.ExponentField();
        sig = x.Significand();
        if (sig == 0) {
            exp = INT32_MIN;
        } else {
            if (exp == 0) exp = 1;
            const int shift = bits::LeadingZeros(sig);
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

namespace {

// The conditions that control word 0x1332 traps.
constexpr unsigned kTrappedFlags = kInvalid | kZeroDivide | kOverflow;

// ThrowTrapped for flags known to hold a trapped condition: as it never
// returns, an operation's result need not be kept across the call.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowFault(unsigned flags) {
    if (flags & kInvalid) throw EInvalidOp();
    if (flags & kZeroDivide) throw EZeroDivide();
    throw EOverflow();
}

// Testing the flags here keeps the call off the path of every operation that
// does not fault.
[[gnu::always_inline]] inline Real80 Trapping(Real80 z, unsigned flags) {
    if (flags & kTrappedFlags) [[unlikely]]
        ThrowFault(flags);
    return z;
}

} // namespace

void ThrowTrapped(unsigned flags) {
    if (flags & kTrappedFlags) ThrowFault(flags);
}

namespace {

// The special operands of a trapping operation, with flags of their own.
[[gnu::noinline]] Real80 AddSpecialTrapping(Real80 a, Real80 b, bool negateB) {
    unsigned flags = 0;
    const Real80 z = bits::AddSpecial(a, b, negateB, flags);
    return Trapping(z, flags);
}

[[gnu::noinline]] Real80 MulSpecialTrapping(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = bits::MulSpecial(a, b, flags);
    return Trapping(z, flags);
}

[[gnu::noinline]] Real80 DivSpecialTrapping(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = bits::DivSpecial(a, b, flags);
    return Trapping(z, flags);
}

} // namespace

// The common path of the sum inlined here, where a calculation's chains of
// dependent sums meet it; the difference reaches it through a call.
[[gnu::noinline]] Real80 operator+(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = bits::Add(a, b, false, flags, [&] { return AddSpecialTrapping(a, b, false); });
    return Trapping(z, flags);
}

// a - b is a + (-b), the sign change being exact, except for a NaN b, which
// the x87 takes as given when it chooses between two NaNs.
Real80 operator-(Real80 a, Real80 b) {
    if (bits::IsNaN(b.ExponentField(), b.Significand())) [[unlikely]]
        return AddSpecialTrapping(a, b, true);
    return a + -b;
}

Real80 operator*(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = bits::Mul(a, b, flags, [&] { return MulSpecialTrapping(a, b); });
    return Trapping(z, flags);
}

Real80 operator/(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = bits::Div(a, b, flags, [&] { return DivSpecialTrapping(a, b); });
    return Trapping(z, flags);
}

} // namespace stvor
