// The public Real80 operations: the masked ones, each the internal operation
// of Real80Addition.h or Real80MulDiv.h, and the trapping operators over the
// same operations (the path is laid out at the head of Real80.h).
#include "Real80.h"

#include "CodeGeneration.h"
#include "Faults.h"
#include "Real80Addition.h"
#include "Real80MulDiv.h"

namespace stvor {

namespace masked {

Real80 Add(Real80 a, Real80 b, unsigned& flags) {
    return arithmetic::Add<>(a, b, flags);
}

Real80 Sub(Real80 a, Real80 b, unsigned& flags) {
    return Add(a, arithmetic::Subtrahend(b), flags);
}

Real80 Mul(Real80 a, Real80 b, unsigned& flags) {
    return arithmetic::Mul(a, b, flags);
}

Real80 Div(Real80 a, Real80 b, unsigned& flags) {
    return arithmetic::Div(a, b, flags);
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
[[noreturn]] STVOR_COLD void ThrowFault(unsigned flags) {
    if (flags & kInvalid) throw EInvalidOp();
    if (flags & kZeroDivide) throw EZeroDivide();
    throw EOverflow();
}

// The masked operation (the body that masked::Add, Mul or Div is, inlined
// here) with flags of its own, which stay in registers; then the trap of
// control word 0x1332, tested here so that the call of the throw stays off
// the path of every operation that does not fault.
template <Real80 (*operation)(Real80, Real80, unsigned&)>
STVOR_ALWAYS_INLINE Real80 Trapped(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = operation(a, b, flags);
    if (flags & kTrappedFlags) [[unlikely]]
        ThrowFault(flags);
    return z;
}

} // namespace

void ThrowTrapped(unsigned flags) {
    if (flags & kTrappedFlags) ThrowFault(flags);
}

// Where a calculation's chains of dependent sums meet it; not inlined into
// the difference, which calls it.
STVOR_NOINLINE Real80 operator+(Real80 a, Real80 b) {
    return Trapped<arithmetic::Add<>>(a, b);
}

Real80 operator-(Real80 a, Real80 b) {
    return a + arithmetic::Subtrahend(b);
}

Real80 operator*(Real80 a, Real80 b) {
    return Trapped<arithmetic::Mul>(a, b);
}

Real80 operator/(Real80 a, Real80 b) {
    return Trapped<arithmetic::Div>(a, b);
}

} // namespace stvor
