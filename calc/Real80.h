// Real80: the x87 double-extended number, with its arithmetic done in software.
//
// The bits are those of the x87 format: 1 sign bit, a 15-bit exponent field
// biased by 16383, and a 64-bit significand whose top bit is the explicit
// integer bit. Every operation is rounded once to nearest, ties to even, at
// 64-bit precision, with gradual underflow, and gives bit for bit what the x87
// unit gives. The software route means the same bits on every processor and no
// global floating-point state that other code could change behind our back.
//
// The path of an operation, one layer per job (internal parts in
// namespace stvor::arithmetic, the format's fields in stvor::bits):
//  1. operator+ - * / (Real80.cpp): the masked operation with flags of its
//     own, then the trap of control word 0x1332; a - b is a + (-b).
//  2. masked::Add Mul Div (Real80Addition.h, Real80MulDiv.h): two normal
//     operands take the finite path; any other goes to the special cases
//     (Real80Special.cpp: NaNs, refused encodings, infinities, zeros,
//     denormals), which come back to the finite path for finite values.
//  3. The finite path (AddFinite, MulFinite, DivFinite): the exact result.
//  4. RoundPack (Real80Rounding.h): rounded once, packed, flags raised.
#pragma once

#include <cstdint>

namespace stvor {

class Real80 {
public:
    constexpr Real80() = default; // +0
    static constexpr Real80 FromBits(uint16_t signExp, uint64_t significand) {
        Real80 r;
        r.signExp_ = signExp;
        r.sig_ = significand;
        return r;
    }

    constexpr uint16_t SignExp() const { return signExp_; }
    constexpr uint64_t Significand() const { return sig_; }
    constexpr bool Sign() const { return (signExp_ >> 15) != 0; }
    constexpr uint16_t ExponentField() const { return signExp_ & 0x7FFF; }

    // Sign change is exact and never faults (x87 FCHS).
    constexpr Real80 operator-() const { return FromBits(signExp_ ^ 0x8000, sig_); }

    // Same bits, not numeric equality (+0 and -0 differ here).
    friend constexpr bool operator==(Real80 a, Real80 b) = default;

private:
    uint16_t signExp_ = 0;
    uint64_t sig_ = 0;
};

// The x87 status-word exception flags, by their bit positions there.
enum FloatFlag : unsigned {
    kInvalid = 0x01,
    kDenormal = 0x02,
    kZeroDivide = 0x04,
    kOverflow = 0x08,
    kUnderflow = 0x10,
    kInexact = 0x20,
};

// The arithmetic with every exception masked: each operation returns what the
// x87 returns under control word 0x133F and ORs the flags it raises into
// `flags`. These are the building blocks; the calculations use the trapping
// operators below.
namespace masked {

Real80 Add(Real80 a, Real80 b, unsigned& flags);
Real80 Sub(Real80 a, Real80 b, unsigned& flags);
Real80 Mul(Real80 a, Real80 b, unsigned& flags);
Real80 Div(Real80 a, Real80 b, unsigned& flags);

// Round to an integral value, to nearest with ties to even (FRNDINT).
Real80 RoundToIntegral(Real80 a, unsigned& flags);
// Convert to a 64-bit integer, rounding to nearest with ties to even (FISTP
// m64); out of range or NaN gives the integer indefinite 0x8000000000000000
// and the invalid flag.
int64_t ToInt64(Real80 a, unsigned& flags);

} // namespace masked

// Exact: every 64-bit integer is a Real80 (FILD).
Real80 FromInt64(int64_t value);

// Numeric comparison, as FCOM orders: -0 equals +0. Neither operand may be a NaN.
bool Less(Real80 a, Real80 b);

// The arithmetic of the calculations, under control word 0x1332: invalid
// operation, division by zero and overflow are trapped and thrown as
// EInvalidOp, EZeroDivide and EOverflow; underflow, inexact and denormal
// operands are masked. A trapped operation's result is never seen.
Real80 operator+(Real80 a, Real80 b);
Real80 operator-(Real80 a, Real80 b);
Real80 operator*(Real80 a, Real80 b);
Real80 operator/(Real80 a, Real80 b);

// Throws the fault that control word 0x1332 traps for these flags, if any
// (invalid first, then division by zero, then overflow).
void ThrowTrapped(unsigned flags);

} // namespace stvor
