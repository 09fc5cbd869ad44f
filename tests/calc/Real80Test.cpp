// Worked Real80 cases with exact bits and flags, taken from the x87 unit: the
// faults of the trapping operators and their messages, rounding ties, the
// overflow and underflow boundaries, zeros, NaNs and the refused encodings.
#include "Real80.h"
#include "Faults.h"
#include "Real80Print.h"
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace stvor {
namespace {

// Checks Real80 arithmetic against tables of operands with exact expected bits and flags, then,
// where STVOR_HAVE_X87 is defined, feeds the same tables to the x87 functions so that the
// expectations themselves are tested. Masked operations add their conditions to a flags word that
// the caller must clear first; trapping operators throw, and RunTrapping turns a throw into an
// Outcome that can be compared. R builds operands from a sign-and-exponent word and a 64-bit
// significand. The tests share only constant tables, so they do not depend on the order they run
// in.
constexpr Real80 R(uint16_t signExp, uint64_t sig) {
    return Real80::FromBits(signExp, sig);
}

// The top bit of the first word is the sign and the other fifteen are the exponent, biased by
// 16383. The significand stores its integer bit openly at bit 63, so zero needs both the exponent
// and the significand clear.
constexpr Real80 kZero = R(0x0000, 0);
constexpr Real80 kNegZero = R(0x8000, 0);
constexpr Real80 kOne = R(0x3FFF, 0x8000000000000000);
constexpr Real80 kNegOne = R(0xBFFF, 0x8000000000000000);
constexpr Real80 kHalf = R(0x3FFE, 0x8000000000000000);
constexpr Real80 kThree = R(0x4000, 0xC000000000000000);
// 0x4002 - 0x3FFF = 3 and 0xA0... stands for 1.25, so the value is 1.25 * 2^3 = 10.
constexpr Real80 kTen = R(0x4002, 0xA000000000000000);
constexpr Real80 kHundred = R(0x4005, 0xC800000000000000);
// Rounding to 64 bits leaves this about 0.24 units of 2^-62 above 3.44. Times 100 that is an
// excess of 24 such units, while one unit in the last place of 344 is 2^-55, or 128 of them. The
// product therefore rounds to 344 exactly and is still flagged inexact.
constexpr Real80 k3_44 = R(0x4000, 0xDC28F5C28F5C28F6);        // 3.44, nearest
// Finite on its own, but its square, 1e8000, is far beyond the largest finite value of about
// 1.19e4932.
constexpr Real80 k1e4000 = R(0x73E6, 0xD1BA8323FE558C61);      // 1e4000, nearest
// Still a normal number, but its square, 1e-8000, is far below half the smallest denormal and so
// rounds to zero.
constexpr Real80 k1eMinus4000 = R(0x0C17, 0x9C3D73864F3805C0); // 1e-4000, nearest
// Exponent 0x7FFE is the highest for finite numbers, because 0x7FFF is kept for infinities and
// NaNs.
constexpr Real80 kMaxFinite = R(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr Real80 kMinNormal = R(0x0001, 0x8000000000000000);
// Worth 2^-16445: exponent field 0 is scaled like field 1, that is 2^-16382, and the lowest
// significand bit lies 63 places below the integer bit.
constexpr Real80 kMinDenormal = R(0x0000, 0x0000000000000001);
// The integer bit is set although the exponent field is 0. As fields 0 and 1 share one scale, this
// equals kMinNormal in value but not in bits, which separates a numeric comparison from a bitwise
// one.
constexpr Real80 kPseudoDenormal = R(0x0000, 0x8000000000000000); // means 2^-16382
// A non-zero exponent field demands the integer bit, so this is no valid number: the tables expect
// kIndefinite and kInvalid from it, even beside a quiet NaN.
constexpr Real80 kUnnormal = R(0x3FFF, 0x4000000000000000);       // integer bit clear
// Differs from kInfinity only in the clear integer bit, and is refused like an unnormal instead of
// acting as an infinity.
constexpr Real80 kPseudoInfinity = R(0x7FFF, 0x0000000000000000);
constexpr Real80 kInfinity = R(0x7FFF, 0x8000000000000000);
constexpr Real80 kNegInfinity = R(0xFFFF, 0x8000000000000000);
constexpr Real80 kIndefinite = R(0xFFFF, 0xC000000000000000); // the default NaN

// The operations by the names the x87 reference gives them.
using Op = x87::Operation;

// Goes through the overloaded operators, so a fault leaves here as a C++ exception and not as a
// flag. The operand order matters for Sub and Div.
Real80 Trapping(Op op, Real80 a, Real80 b) {
    switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    }
    // Reached only for an op outside the four cases; without it such a value would run off the end
    // of a function that must return something.
    return Real80();
}

// One row says that a op b gives z and raises flags. The software and the x87 unit both read it,
// so a changed row must satisfy both.
struct BinaryCase {
    const char* what;
    Op op;
    Real80 a, b;
    Real80 z;
    // The complete set expected, not a minimum. Underflow shows why it matters: (1+2^-63) *
    // (1-2^-63) is 1 - 2^-126, which rounds to 1 at 64 bits, so scaled to the smallest normal it
    // is not tiny and raises kInexact alone. The factor 1 - 2^-64 fits in 64 bits as it is, stays
    // below the smallest normal, and raises kUnderflow too.
    unsigned flags;
};

// Every expected value and flag set here is what the x87 gives under the
// all-masked control word 0x133F.
const BinaryCase kBinaryCases[] = {
    // Basic: exact and rounded results of ordinary numbers.
    {"3.44 * 100 rounds to exactly 344", Op::Mul, k3_44, kHundred, R(0x4007, 0xAC00000000000000),
     kInexact},
    {"3.44 / 3.44 is exactly one", Op::Div, k3_44, k3_44, kOne, 0},
    {"1 / 3 rounds up", Op::Div, kOne, kThree, R(0x3FFD, 0xAAAAAAAAAAAAAAAB), kInexact},
    {"10 / 3 rounds down", Op::Div, kTen, kThree, R(0x4000, 0xD555555555555555), kInexact},
    {"1 - 2 crosses zero", Op::Sub, kOne, R(0x4000, 0x8000000000000000), kNegOne, 0},

    // Rounding: exact ties go to the even neighbour.
    {"1 + half an ulp: tie, stays at even 1", Op::Add, kOne, R(0x3FBF, 0x8000000000000000), kOne,
     kInexact},
    {"1+ulp + half an ulp: tie, up to even", Op::Add, R(0x3FFF, 0x8000000000000001),
     R(0x3FBF, 0x8000000000000000), R(0x3FFF, 0x8000000000000002), kInexact},
    {"1 - 2^-65: tie between 1 and the number below it, stays 1", Op::Sub, kOne,
     R(0x3FBE, 0x8000000000000000), kOne, kInexact},
    {"a quarter less 1.4 units of 2^-67: beyond the tie, into the binade below", Op::Add,
     R(0x3FFD, 0x8000000000000000), R(0xBFBC, 0xB2DDFA212202F45B), R(0x3FFC, 0xFFFFFFFFFFFFFFFF),
     kInexact},

    // Ties where the sum's normalisation moves the rounding place: a sum
    // that carries a place, a difference one place short, a difference in
    // place; ties both ways, a sticky bit either side of a tie, a carry out
    // of the top by rounding.
    {"1+ulp + 1 carries a place: the tie goes to even 2", Op::Add, R(0x3FFF, 0x8000000000000001),
     kOne, R(0x4000, 0x8000000000000000), kInexact},
    {"1+3ulp + 1 carries a place: the tie goes up to even", Op::Add, R(0x3FFF, 0x8000000000000003),
     kOne, R(0x4000, 0x8000000000000002), kInexact},
    {"1 + 1.5ulp: a tie without carry, up to even", Op::Add, kOne, R(0x3FC0, 0xC000000000000000),
     R(0x3FFF, 0x8000000000000002), kInexact},
    {"1+ulp + 1.5ulp: a tie without carry, stays at even", Op::Add, R(0x3FFF, 0x8000000000000001),
     R(0x3FC0, 0xC000000000000000), R(0x3FFF, 0x8000000000000002), kInexact},
    {"1 + 1.5ulp and a sticky bit: above the tie, up", Op::Add, kOne, R(0x3FC0, 0xC000000000000001),
     R(0x3FFF, 0x8000000000000002), kInexact},
    {"1 + 1.5ulp less a sticky bit: below the tie, down", Op::Add, kOne,
     R(0x3FC0, 0xBFFFFFFFFFFFFFFF), R(0x3FFF, 0x8000000000000001), kInexact},
    {"2 - 2.5ulp, one place short: the tie goes to even", Op::Sub, R(0x4000, 0x8000000000000000),
     R(0x3FC1, 0xA000000000000000), R(0x3FFF, 0xFFFFFFFFFFFFFFFE), kInexact},
    {"2 - 2.5ulp and a sticky bit: below the tie, down", Op::Sub, R(0x4000, 0x8000000000000000),
     R(0x3FC1, 0xA000000000000001), R(0x3FFF, 0xFFFFFFFFFFFFFFFD), kInexact},
    {"3+ulp - 1.5ulp, in place: the tie goes to even 3", Op::Sub, R(0x4000, 0xC000000000000001),
     R(0x3FC1, 0xC000000000000000), kThree, kInexact},
    {"2-2ulp + 1.5ulp: the tie rounds up out of the top, to 2", Op::Add,
     R(0x3FFF, 0xFFFFFFFFFFFFFFFE), R(0x3FC0, 0xC000000000000000), R(0x4000, 0x8000000000000000),
     kInexact},
    {"1.5+ulp + 0.5+ulp/2 carries a place, the bits below the half decide: up", Op::Add,
     R(0x3FFF, 0xC000000000000001), R(0x3FFE, 0x8000000000000001), R(0x4000, 0x8000000000000001),
     kInexact},
    {"-1 + -(1+ulp): a negative carry, the tie to even", Op::Add, kNegOne,
     R(0xBFFF, 0x8000000000000001), R(0xC000, 0x8000000000000000), kInexact},

    // Overflow: the masked response is infinity.
    {"1e4000 * 1e4000 overflows", Op::Mul, k1e4000, k1e4000, kInfinity, kOverflow | kInexact},
    {"largest + half an ulp: tie to even rounds up, out of range", Op::Add, kMaxFinite,
     R(0x7FBE, 0x8000000000000000), kInfinity, kOverflow | kInexact},
    {"one below largest + half an ulp: tie to even stays", Op::Add, R(0x7FFE, 0xFFFFFFFFFFFFFFFE),
     R(0x7FBE, 0x8000000000000000), R(0x7FFE, 0xFFFFFFFFFFFFFFFE), kInexact},

    // Underflow: gradual, flagged only when tiny and inexact, tininess
    // judged after rounding.
    {"1e-4000 * 1e-4000 underflows to +0", Op::Mul, k1eMinus4000, k1eMinus4000, kZero,
     kUnderflow | kInexact},
    {"smallest normal less smallest denormal is exact", Op::Sub, kMinNormal, kMinDenormal,
     R(0x0000, 0x7FFFFFFFFFFFFFFF), kDenormal},
    {"half the smallest normal is an exact denormal", Op::Mul, kMinNormal, kHalf,
     R(0x0000, 0x4000000000000000), 0},
    {"half the smallest denormal: tie to even zero", Op::Mul, kMinDenormal, kHalf, kZero,
     kDenormal | kUnderflow | kInexact},
    {"half of three denormal units: tie to even two", Op::Mul, R(0x0000, 3), kHalf, R(0x0000, 2),
     kDenormal | kUnderflow | kInexact},
    {"rounds up to the smallest normal, tiny before rounding but not after", Op::Mul,
     R(0x0001, 0x8000000000000001), R(0x3FFE, 0xFFFFFFFFFFFFFFFE), kMinNormal, kInexact},
    {"rounds up to the smallest normal, tiny even after rounding", Op::Mul, kMinNormal,
     R(0x3FFE, 0xFFFFFFFFFFFFFFFF), kMinNormal, kUnderflow | kInexact},

    // Zeros: exact zero sums are +0 except -0 + -0.
    {"x - x is +0", Op::Sub, kThree, kThree, kZero, 0},
    {"-x - -x is +0", Op::Sub, -kThree, -kThree, kZero, 0},
    {"-0 + -0 is -0", Op::Add, kNegZero, kNegZero, kNegZero, 0},
    {"-0 - -0 is +0", Op::Sub, kNegZero, kNegZero, kZero, 0},
    {"-1 * 0 is -0", Op::Mul, kNegOne, kZero, kNegZero, 0},

    // Division by zero and the invalid operations.
    {"1 / 0", Op::Div, kOne, kZero, kInfinity, kZeroDivide},
    {"-1 / 0", Op::Div, kNegOne, kZero, kNegInfinity, kZeroDivide},
    {"denormal / 0 flags no denormal", Op::Div, kMinDenormal, kZero, kInfinity, kZeroDivide},
    {"infinity / 0 is no fault", Op::Div, kInfinity, kZero, kInfinity, 0},
    {"0 / 0", Op::Div, kZero, kZero, kIndefinite, kInvalid},
    {"inf / inf", Op::Div, kInfinity, kInfinity, kIndefinite, kInvalid},
    {"inf - inf", Op::Sub, kInfinity, kInfinity, kIndefinite, kInvalid},
    {"inf * 0", Op::Mul, kInfinity, kZero, kIndefinite, kInvalid},

    // NaNs: signalling ones are quietened and flagged, a quiet one beats a
    // signalling one, the larger significand wins, equal ones give the
    // positive.
    {"signalling NaN + quiet NaN: the quiet one", Op::Add, R(0x7FFF, 0x8000000000000001),
     R(0x7FFF, 0xC000000000000002), R(0x7FFF, 0xC000000000000002), kInvalid},
    {"two signalling NaNs, equal significands: the positive one", Op::Add,
     R(0xFFFF, 0x8000000000000001), R(0x7FFF, 0x8000000000000001), R(0x7FFF, 0xC000000000000001),
     kInvalid},
    {"two quiet NaNs: the larger significand", Op::Mul, R(0x7FFF, 0xC000000000000001),
     R(0xFFFF, 0xC000000000000002), R(0xFFFF, 0xC000000000000002), 0},
    {"a quiet NaN hides a denormal operand", Op::Add, kMinDenormal, R(0x7FFF, 0xC000000000000000),
     R(0x7FFF, 0xC000000000000000), 0},

    // Encodings the x87 refuses: invalid, the default NaN, before any NaN.
    {"unnormal operand", Op::Div, kOne, kUnnormal, kIndefinite, kInvalid},
    {"pseudo-infinity operand", Op::Add, kPseudoInfinity, kOne, kIndefinite, kInvalid},
    {"unnormal beats a quiet NaN", Op::Add, kUnnormal, R(0x7FFF, 0xC000000000000001), kIndefinite,
     kInvalid},

    // Denormal operands: flagged, used as they stand; a pseudo-denormal
    // means the smallest normal exponent.
    {"pseudo-denormal * 1 comes back normal", Op::Mul, kOne, kPseudoDenormal, kMinNormal,
     kDenormal},
    {"pseudo-denormal + 0 comes back normal", Op::Add, kPseudoDenormal, kZero, kMinNormal,
     kDenormal},
    {"denormal * 0 still flags the denormal", Op::Mul, kMinDenormal, kZero, kZero, kDenormal},
    {"denormal * inf still flags the denormal", Op::Mul, kMinDenormal, kInfinity, kInfinity,
     kDenormal},
    {"0 / denormal", Op::Div, kZero, kMinDenormal, kZero, kDenormal},
    {"inf + denormal", Op::Add, kInfinity, kMinDenormal, kInfinity, kDenormal},
};

// Rows can be checked by hand. 1/3 has the repeating bits 1010..., and the part cut off after 64
// bits starts with 1010, more than half a unit, so the last digits become AB. 10/3 is cut before
// 0101, less than half, and stays at ...55. For 1 + 2^-64 the cut part is exactly half of the unit
// 2^-63, and the even neighbour 1 wins.
TEST(Real80Masked, WorkedCasesGiveTheX87BitsAndFlags) {
    for (const BinaryCase& c : kBinaryCases) {
        SCOPED_TRACE(c.what);
        // Must start at 0 for each row because the operations only add flags: the first row raises
        // kInexact, and the second expects none.
        unsigned flags = 0;
        const Real80 z = Masked(c.op, c.a, c.b, flags);
        // Rows that expect a NaN need an equality that matches a NaN with itself, and the zero
        // rows need one that tells -0 from +0, so this has to be a comparison of bits.
        EXPECT_EQ(z, c.z) << Bits(c.a) << ", " << Bits(c.b);
        // Whole words are compared, so a surplus flag fails as well; a denormal divided by 0, for
        // instance, must raise kZeroDivide without kDenormal.
        EXPECT_EQ(flags, c.flags) << "flags " << FlagNames(flags) << ", expected "
                                  << FlagNames(c.flags);
    }
}

TEST(Real80Masked, FlagsAccumulate) {
    // 1/3 cannot raise kOverflow itself, so finding it afterwards shows that the old flags were
    // kept and not overwritten.
    unsigned flags = kOverflow;
    masked::Div(kOne, kThree, flags);
    EXPECT_EQ(flags, unsigned{kOverflow | kInexact});
}

// The trapping operators: which fault, which message.
enum class Fault { None, ZeroDivide, Invalid, Overflow };

// A row uses either message or z: rows that fault leave z as {}, and rows that pass leave message
// as nullptr.
struct TrapCase {
    const char* what;
    Op op;
    Real80 a, b;
    Fault fault;
    // Each row with a fault must set this, since the test compares it with a std::string and doing
    // that with a null pointer is undefined.
    const char* message; // or nullptr
    Real80 z;            // the result when nothing is thrown
};

// Message texts must match to the letter. The last rows show that underflow, inexact and denormal
// conditions do not throw; there, one denormal unit plus one gives exactly two.
const TrapCase kTrapCases[] = {
    {"1 / 0", Op::Div, kOne, kZero, Fault::ZeroDivide, "Floating point division by zero", {}},
    {"-1 / 0", Op::Div, kNegOne, kZero, Fault::ZeroDivide, "Floating point division by zero", {}},
    {"0 / 0", Op::Div, kZero, kZero, Fault::Invalid, "Invalid floating point operation", {}},
    {"1e4000 * 1e4000", Op::Mul, k1e4000, k1e4000, Fault::Overflow, "Floating point overflow", {}},
    {"largest + largest",
     Op::Add,
     kMaxFinite,
     kMaxFinite,
     Fault::Overflow,
     "Floating point overflow",
     {}},
    {"-largest - largest",
     Op::Sub,
     -kMaxFinite,
     kMaxFinite,
     Fault::Overflow,
     "Floating point overflow",
     {}},
    {"largest / half", Op::Div, kMaxFinite, kHalf, Fault::Overflow, "Floating point overflow", {}},
    {"unnormal operand",
     Op::Add,
     kUnnormal,
     kOne,
     Fault::Invalid,
     "Invalid floating point operation",
     {}},
    // Masked conditions pass without a fault.
    {"1e-4000 * 1e-4000 underflows to zero", Op::Mul, k1eMinus4000, k1eMinus4000, Fault::None,
     nullptr, kZero},
    {"inexact 1 / 3", Op::Div, kOne, kThree, Fault::None, nullptr, R(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
    {"denormal operand", Op::Add, kMinDenormal, kMinDenormal, Fault::None, nullptr, R(0x0000, 2)},
    {"3.44 * 100", Op::Mul, k3_44, kHundred, Fault::None, nullptr, R(0x4007, 0xAC00000000000000)},
};

// Makes a throw and a normal return comparable as plain data. The defaults describe a return
// without a fault.
struct Outcome {
    Fault fault = Fault::None;
    std::string message;
    Real80 z;
};

// Runs one trapping operation: its result, or what it threw with the message.
Outcome RunTrapping(const TrapCase& c) {
    // Only the three arithmetic faults are turned into data; an exception of another type leaves
    // this function uncaught, so it cannot pass for Fault::None.
    Outcome outcome;
    try {
        // When the operator throws, this assignment never happens, and the handler then replaces
        // the whole outcome, leaving z at its default.
        outcome.z = Trapping(c.op, c.a, c.b);
    } catch (const EZeroDivide& e) {
        outcome = {Fault::ZeroDivide, e.Message(), {}};
    } catch (const EInvalidOp& e) {
        outcome = {Fault::Invalid, e.Message(), {}};
    } catch (const EOverflow& e) {
        outcome = {Fault::Overflow, e.Message(), {}};
    }
    return outcome;
}

TEST(Real80Trapping, FaultsAndMessages) {
    for (const TrapCase& c : kTrapCases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunTrapping(c);
        EXPECT_EQ(outcome.fault, c.fault);
        // A faulting operation has no result to look at, so the message is checked in place of z.
        if (c.fault == Fault::None) {
            EXPECT_EQ(outcome.z, c.z);
        } else {
            EXPECT_EQ(outcome.message, c.message);
        }
    }
}

// The calculation gives 344, then 334, then 334/3, and finally adds 1e-4000, which is far too
// small to alter the rounded sum. All steps but the subtraction are inexact, so a changed rounding
// mode or precision could show in the bits.
TEST(Real80Trapping, AFaultLeavesNothingBehind) {
    // The same valid calculation gives the same bits before and after each
    // kind of fault.
    auto calculation = [] { return (k3_44 * kHundred - kTen) / kThree + k1eMinus4000; };
    // Taken once before the first fault, so each later comparison also covers what the earlier
    // faults may have left.
    const Real80 before = calculation();
    for (const TrapCase& c : kTrapCases) {
        if (c.fault == Fault::None) continue;
        SCOPED_TRACE(c.what);
        // Confirms that the row really threw; otherwise the comparison below would prove nothing
        // about faults.
        EXPECT_NE(RunTrapping(c).fault, Fault::None);
        EXPECT_EQ(calculation(), before);
    }
}

// Passes flag sets straight to ThrowTrapped, because no row of kBinaryCases raises two of the
// trapping conditions together. Each of the first three sets drops the strongest condition of the
// one before, and the last two must not throw.
TEST(Real80Trapping, InvalidComesBeforeZeroDivideBeforeOverflow) {
    const struct {
        unsigned flags;
        Fault fault;
    } cases[] = {
        {kInvalid | kZeroDivide | kOverflow, Fault::Invalid},
        {kZeroDivide | kOverflow | kInexact, Fault::ZeroDivide},
        {kOverflow | kInexact, Fault::Overflow},
        {kUnderflow | kInexact | kDenormal, Fault::None},
        {0, Fault::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FlagNames(c.flags));
        // Stays None when ThrowTrapped simply returns, which is the expected outcome for masked
        // conditions and for an empty set.
        Fault fault = Fault::None;
        try {
            ThrowTrapped(c.flags);
        } catch (const EInvalidOp&) {
            fault = Fault::Invalid;
        } catch (const EZeroDivide&) {
            fault = Fault::ZeroDivide;
        } catch (const EOverflow&) {
            fault = Fault::Overflow;
        }
        EXPECT_EQ(fault, c.fault);
    }
}

TEST(Real80Faults, ClassHierarchy) {
    const EZeroDivide zeroDivide;
    // Looking at the object through its base makes the casts below real run-time checks, like the
    // matching of a handler that has caught an Exception.
    const Exception& asException = zeroDivide;
    EXPECT_NE(dynamic_cast<const EMathError*>(&asException), nullptr);
    EXPECT_NE(dynamic_cast<const EExternal*>(&asException), nullptr);
    EXPECT_EQ(asException.Message(), "Floating point division by zero");
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(asException.ClassName(), "EZeroDivide");

    const EInvalidOp invalid;
    const EOverflow overflow;
    // The static_cast to Exception comes first because a direct cast from EInvalidOp to its base
    // would be settled at compile time and test nothing at run time.
    EXPECT_NE(dynamic_cast<const EMathError*>(static_cast<const Exception*>(&invalid)), nullptr);
    EXPECT_NE(dynamic_cast<const EMathError*>(static_cast<const Exception*>(&overflow)), nullptr);
    // A null pointer is wanted here: a handler for division by zero must not catch an overflow.
    EXPECT_EQ(dynamic_cast<const EZeroDivide*>(static_cast<const Exception*>(&overflow)), nullptr);

    // A conversion fault is no math error.
    const EConvertError convert("x");
    // Null means that a handler for EExternal lets a conversion fault pass by.
    EXPECT_EQ(dynamic_cast<const EExternal*>(static_cast<const Exception*>(&convert)), nullptr);
}

// The result stays a Real80, so unlike a conversion to int64_t it can keep the sign of a zero, an
// infinity or a NaN.
struct UnaryCase {
    const char* what;
    Real80 a;
    Real80 z;
    unsigned flags;
};

// At exponent 0x403E the last significand bit is worth 1, so nothing is left to round. One
// exponent lower it is worth one half: 2^63 - 0.5 has all 64 bits set and ties between 2^63 - 1
// and 2^63, and rounding up carries out of the top, so the significand becomes 0x80... and the
// exponent rises to 0x403E.
const UnaryCase kRoundToIntegralCases[] = {
    {"2.5: tie to even 2", R(0x4000, 0xA000000000000000), R(0x4000, 0x8000000000000000), kInexact},
    {"3.5: tie to even 4", R(0x4000, 0xE000000000000000), R(0x4001, 0x8000000000000000), kInexact},
    {"0.5: tie to even 0", kHalf, kZero, kInexact},
    {"-0.5 keeps its sign", -kHalf, kNegZero, kInexact},
    {"0.75 up to 1", R(0x3FFE, 0xC000000000000000), kOne, kInexact},
    {"3.44 down to 3", k3_44, kThree, kInexact},
    {"all ones below 2^64 is already integral", R(0x403E, 0xFFFFFFFFFFFFFFFF),
     R(0x403E, 0xFFFFFFFFFFFFFFFF), 0},
    {"2^63 - 0.5: tie to even 2^63", R(0x403D, 0xFFFFFFFFFFFFFFFF), R(0x403E, 0x8000000000000000),
     kInexact},
    {"denormal to 0", kMinDenormal, kZero, kDenormal | kInexact},
    {"infinity stays", kNegInfinity, kNegInfinity, 0},
    {"signalling NaN is quietened", R(0x7FFF, 0x8000000000000001), R(0x7FFF, 0xC000000000000001),
     kInvalid},
    {"unnormal is refused", kUnnormal, kIndefinite, kInvalid},
};

TEST(Real80Masked, RoundToIntegral) {
    for (const UnaryCase& c : kRoundToIntegralCases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, or the kInexact of the first rows would spoil the exact ones
        // further down.
        unsigned flags = 0;
        EXPECT_EQ(masked::RoundToIntegral(c.a, flags), c.z);
        EXPECT_EQ(flags, c.flags) << FlagNames(flags);
    }
}

struct ToInt64Case {
    const char* what;
    Real80 a;
    // INT64_MIN is both the true result for -2^63 and the answer to everything that does not fit,
    // so only kInvalid in flags tells the two apart.
    int64_t z;
    unsigned flags;
};

// The range is judged after rounding: 2^63 - 0.5 is below the limit but rounds to 2^63, one more
// than INT64_MAX, so it is invalid, and kInvalid takes the place of kInexact.
const ToInt64Case kToInt64Cases[] = {
    {"2.5: tie to even", R(0x4000, 0xA000000000000000), 2, kInexact},
    {"-3.5: tie to even", R(0xC000, 0xE000000000000000), -4, kInexact},
    {"-2^63 fits", R(0xC03E, 0x8000000000000000), INT64_MIN, 0},
    {"2^63 does not", R(0x403E, 0x8000000000000000), INT64_MIN, kInvalid},
    {"2^63 - 0.5 rounds to 2^63: out of range, no inexact", R(0x403D, 0xFFFFFFFFFFFFFFFF),
     INT64_MIN, kInvalid},
    {"2^63 - 1 is the largest", R(0x403D, 0xFFFFFFFFFFFFFFFE), INT64_MAX, 0},
    {"a denormal stores as 0 without the denormal flag", kMinDenormal, 0, kInexact},
    {"NaN", R(0x7FFF, 0xC000000000000000), INT64_MIN, kInvalid},
    {"infinity", kInfinity, INT64_MIN, kInvalid},
    {"-0", kNegZero, 0, 0},
};

// Not interchangeable with RoundToIntegral followed by a conversion: for kMinDenormal that
// operation raises kDenormal and kInexact, this one kInexact alone.
TEST(Real80Masked, ToInt64) {
    for (const ToInt64Case& c : kToInt64Cases) {
        SCOPED_TRACE(c.what);
        unsigned flags = 0;
        EXPECT_EQ(masked::ToInt64(c.a, flags), c.z);
        EXPECT_EQ(flags, c.flags) << FlagNames(flags);
    }
}

// Has no flags because the 64-bit significand holds the magnitude of any int64_t, so the
// conversion never rounds.
struct FromInt64Case {
    int64_t value;
    Real80 z;
};

// 344 is 1.34375 * 2^8, giving exponent 0x3FFF + 8 = 0x4007 and leading byte 0xAC, since 1.34375 *
// 128 = 172. INT64_MIN is the delicate row: its magnitude 2^63 does not fit in int64_t, so
// negating it as a signed value would overflow.
const FromInt64Case kFromInt64Cases[] = {
    {0, kZero},
    {1, kOne},
    {-1, kNegOne},
    {344, R(0x4007, 0xAC00000000000000)},
    {INT64_MAX, R(0x403D, 0xFFFFFFFFFFFFFFFE)},
    {INT64_MIN, R(0xC03E, 0x8000000000000000)},
};

TEST(Real80, FromInt64IsExact) {
    for (const FromInt64Case& c : kFromInt64Cases)
        EXPECT_EQ(FromInt64(c.value), c.z) << c.value;
}

// The order is strict, so equal values are entered in both directions with false each time.
struct LessCase {
    Real80 a, b;
    bool less;
};

// These rows would catch a plain comparison of bits: -0 and +0 differ in bits but not in value,
// the pseudo-denormal has a lower exponent field than the equal kMinNormal, and among negatives
// the larger magnitude is the lesser, so -2 comes before -1. NaNs are not covered.
const LessCase kLessCases[] = {
    {kNegZero, kZero, false}, // -0 equals +0
    {kZero, kNegZero, false},
    {kMinDenormal, kMinNormal, true},
    {kPseudoDenormal, kMinNormal, false}, // the same value
    {kMinNormal, kPseudoDenormal, false},
    {R(0x8000, 1), kZero, true},
    {R(0xC000, 0x8000000000000000), kNegOne, true},
    {kNegOne, R(0xC000, 0x8000000000000000), false},
    {kNegInfinity, -kMaxFinite, true},
    {kMaxFinite, kInfinity, true},
    {kOne, kOne, false},
};

TEST(Real80, LessOrdersNumerically) {
    for (const LessCase& c : kLessCases)
        EXPECT_EQ(Less(c.a, c.b), c.less) << Bits(c.a) << " < " << Bits(c.b);
}

// Every row of every table above is what the host's x87 unit gives, so that
// a wrong row cannot stand: the tables hold each path of the software
// arithmetic to the unit's bits and flags.
class Real80TablesOnTheX87 : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(STVOR_HAVE_X87)
        GTEST_SKIP() << "this host has no x87 unit to compare with";
#endif
    }
};

#if defined(STVOR_HAVE_X87)

// Uses the same rows as the masked test, so when both fail on a row the row is the first suspect,
// and when only one fails, that side is.
TEST_F(Real80TablesOnTheX87, BinaryCases) {
    for (const BinaryCase& c : kBinaryCases) {
        // x87::Outcome carries a value and flags, unlike the Outcome used by RunTrapping, which
        // carries a fault and its message.
        const x87::Outcome unit = x87::Arithmetic(c.op, c.a, c.b);
        EXPECT_EQ(unit.value, c.z) << c.what;
        EXPECT_EQ(unit.flags, c.flags) << c.what << ": the unit raises " << FlagNames(unit.flags);
    }
}

TEST_F(Real80TablesOnTheX87, TrapCases) {
    for (const TrapCase& c : kTrapCases) {
        const x87::Outcome unit = x87::Arithmetic(c.op, c.a, c.b);
        // The unit's answer is read from its flags, so the fault is derived here in the order that
        // ThrowTrapped must follow: invalid, zero divide, overflow. 1e4000 * 1e4000 raises
        // kOverflow with kInexact and becomes Overflow, while 1/3 raises only kInexact and becomes
        // None.
        const Fault fault = (unit.flags & kInvalid)      ? Fault::Invalid
                            : (unit.flags & kZeroDivide) ? Fault::ZeroDivide
                            : (unit.flags & kOverflow)   ? Fault::Overflow
                                                         : Fault::None;
        EXPECT_EQ(fault, c.fault) << c.what;
        // For a faulting row the unit still returns a masked result such as infinity, but the row
        // records no z to hold it against. Messages exist only in the software and are not
        // compared here.
        if (c.fault == Fault::None) {
            EXPECT_EQ(unit.value, c.z) << c.what;
        }
    }
}

// Covers refused and signalling operands as well as rounding, so the unit confirms the kIndefinite
// and quietened bits too.
TEST_F(Real80TablesOnTheX87, RoundToIntegralCases) {
    for (const UnaryCase& c : kRoundToIntegralCases) {
        const x87::Outcome unit = x87::RoundToIntegral(c.a);
        EXPECT_EQ(unit.value, c.z) << c.what;
        EXPECT_EQ(unit.flags, c.flags) << c.what << ": the unit raises " << FlagNames(unit.flags);
    }
}

TEST_F(Real80TablesOnTheX87, ToInt64Cases) {
    for (const ToInt64Case& c : kToInt64Cases) {
        // IntegerOutcome pairs an integer with flags; both are needed, because INT64_MIN alone
        // does not show whether the operand was refused.
        const x87::IntegerOutcome unit = x87::ToInt64(c.a);
        EXPECT_EQ(unit.value, c.z) << c.what;
        EXPECT_EQ(unit.flags, c.flags) << c.what << ": the unit raises " << FlagNames(unit.flags);
    }
}

// Only bits are compared, as the table keeps no flags for a conversion that is exact.
TEST_F(Real80TablesOnTheX87, FromInt64Cases) {
    for (const FromInt64Case& c : kFromInt64Cases)
        EXPECT_EQ(x87::FromInt64(c.value), c.z) << c.value;
}

// Holds the unit to the same strict order, including the pairs that are equal in value but
// different in bits.
TEST_F(Real80TablesOnTheX87, LessCases) {
    for (const LessCase& c : kLessCases)
        EXPECT_EQ(x87::Less(c.a, c.b), c.less) << Bits(c.a) << " < " << Bits(c.b);
}

#endif

} // namespace
} // namespace stvor
