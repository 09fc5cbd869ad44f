// Helpers shared by the number-text tests: exact big-integer arithmetic to
// judge Real80 bits against exact decimal values, the x87 unit itself as a
// second arithmetic where the host has one, and failure output that shows a
// Real80 as sign, hex exponent and hex significand beside its decimal value.
#pragma once

#include "DecimalMark.h"
#include "LongDouble.h"
#include "Real80.h"
#include "Real80Print.h"
#include "X87FormatResult.h"
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(STVOR_HAVE_X87)
#define STVOR_TEST_HAVE_X87 1
#else
#define STVOR_TEST_HAVE_X87 0
#endif

namespace numtext_test {

using stvor::Real80;

// ---------------------------------------------------------------------------
// Unsigned big integers, little-endian 32-bit limbs. Only what the tests need.
class BigInt {
public:
    BigInt() = default;
    explicit BigInt(uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<uint32_t>(v));
            v >>= 32;
        }
    }
    static BigInt PowerOfTen(int n) { return BigInt(1).MulPowerOfTen(n); }
    // The digits of `text` taken as one whole number (other characters skipped).
    static BigInt FromDigits(std::string_view text) {
        BigInt r;
        for (char c : text)
            if (c >= '0' && c <= '9') {
                r.MulSmall(10);
                r.AddSmall(static_cast<uint32_t>(c - '0'));
            }
        return r;
    }

    bool IsZero() const { return limbs_.empty(); }
    int BitLength() const {
        if (limbs_.empty()) return 0;
        uint32_t top = limbs_.back();
        int bits = 0;
        while (top != 0) {
            ++bits;
            top >>= 1;
        }
        return static_cast<int>(limbs_.size() - 1) * 32 + bits;
    }
    bool Bit(int i) const {
        const size_t limb = static_cast<size_t>(i) / 32;
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
    }
    // Bits [from, from + 64) as an integer.
    uint64_t Bits64(int from) const {
        uint64_t r = 0;
        for (int i = 63; i >= 0; --i)
            r = (r << 1) | (from + i >= 0 && Bit(from + i) ? 1 : 0);
        return r;
    }
    // Any bit set below position `below`?
    bool AnyBitBelow(int below) const {
        for (int i = 0; i < below; ++i)
            if (Bit(i)) return true;
        return false;
    }

    BigInt& MulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs_) {
            const uint64_t t = uint64_t{limb} * m + carry;
            limb = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
        Trim();
        return *this;
    }
    BigInt& AddSmall(uint32_t a) {
        uint64_t carry = a;
        for (size_t i = 0; carry != 0; ++i) {
            if (i == limbs_.size()) limbs_.push_back(0);
            const uint64_t t = uint64_t{limbs_[i]} + carry;
            limbs_[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        return *this;
    }
    BigInt& MulPowerOfTen(int n) {
        for (; n >= 9; n -= 9)
            MulSmall(1000000000);
        for (; n > 0; --n)
            MulSmall(10);
        return *this;
    }
    BigInt& ShiftLeft(int bits) {
        if (IsZero() || bits == 0) return *this;
        const int whole = bits / 32, part = bits % 32;
        std::vector<uint32_t> r(static_cast<size_t>(whole), 0);
        uint32_t carry = 0;
        for (uint32_t limb : limbs_) {
            r.push_back(part == 0 ? limb : (limb << part) | carry);
            carry = part == 0 ? 0 : limb >> (32 - part);
        }
        if (carry != 0) r.push_back(carry);
        limbs_ = std::move(r);
        return *this;
    }
    // *this - b, for *this >= b.
    BigInt Minus(const BigInt& b) const {
        BigInt r = *this;
        int64_t borrow = 0;
        for (size_t i = 0; i < r.limbs_.size(); ++i) {
            int64_t t = int64_t{r.limbs_[i]} - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
            borrow = t < 0 ? 1 : 0;
            if (t < 0) t += int64_t{1} << 32;
            r.limbs_[i] = static_cast<uint32_t>(t);
        }
        r.Trim();
        return r;
    }
    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }
    std::vector<uint32_t> limbs_;
};

// The Real80 nearest to a positive integer, ties to even; found from the exact
// integer alone, never from rounded arithmetic.
inline Real80 NearestToInteger(const BigInt& n) {
    const int length = n.BitLength();
    if (length == 0) return Real80();
    if (length <= 64) {
        const uint64_t sig = n.Bits64(0) << (64 - length);
        return Real80::FromBits(static_cast<uint16_t>(16383 + length - 1), sig);
    }
    const int cut = length - 64; // bits below the significand
    uint64_t sig = n.Bits64(cut);
    const bool half = n.Bit(cut - 1);
    const bool sticky = n.AnyBitBelow(cut - 1);
    int exponent = 16383 + length - 1;
    if (half && (sticky || (sig & 1) != 0)) {
        if (++sig == 0) {
            sig = uint64_t{1} << 63;
            ++exponent;
        }
    }
    return Real80::FromBits(static_cast<uint16_t>(exponent), sig);
}

// The powers of ten for the result text's steps on the x87 unit, each the
// Real80 nearest to the exact integer power, found from the integer alone.
inline const stvor::x87::PowerTables& ExactPowerTables() {
    static const stvor::x87::PowerTables tables = [] {
        stvor::x87::PowerTables t;
        for (int k = 0; k < 32; ++k)
            t.small[k] = NearestToInteger(BigInt::PowerOfTen(k));
        for (int k = 0; k < 16; ++k)
            t.medium[k] = NearestToInteger(BigInt::PowerOfTen(32 * k));
        for (int k = 0; k < 10; ++k)
            t.large[k] = NearestToInteger(BigInt::PowerOfTen(512 * k));
        return t;
    }();
    return tables;
}

// An exact decimal: digits * 10^exponent, with a sign.
struct Decimal {
    bool negative = false;
    BigInt digits;
    int exponent = 0;
};

// "-123.45", "3e31", "1e-4940": the exact value of a plain decimal text.
inline Decimal ParseDecimal(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    int fraction = 0;
    bool afterPoint = false;
    std::string digits;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
        } else {
            digits += text[i];
            if (afterPoint) ++fraction;
        }
    }
    int exponent = 0;
    if (i < text.size()) exponent = std::stoi(std::string(text.substr(i + 1)));
    d.digits = BigInt::FromDigits(digits);
    d.exponent = exponent - fraction;
    return d;
}

// Where the exact value of `d` lies against the rounding interval of the
// finite Real80 `r`: true when r is the Real80 nearest to d (ties to even).
inline bool IsNearest(Real80 r, const Decimal& d) {
    if (r.Sign() != d.negative && !d.digits.IsZero()) return false;
    const int field = r.ExponentField();
    const uint64_t sig = r.Significand();
    if (d.digits.IsZero()) return sig == 0;
    // r = sig * 2^q. Its rounding interval reaches half a unit either side,
    // except just above a power of two, where the unit below is half as large;
    // in quarter units the bounds are (4 * sig - gap) * 2^t and (4 * sig + 2) * 2^t.
    const int q = (field == 0 ? 1 : field) - 16383 - 63;
    const int t = q - 2;
    const bool powerOfTwo = sig == (uint64_t{1} << 63) && field > 1;
    BigInt lower = BigInt(sig).ShiftLeft(2).Minus(BigInt(powerOfTwo ? 1 : 2));
    BigInt upper = BigInt(sig).ShiftLeft(2);
    upper.AddSmall(2);
    // Clear both sides of negative powers: times 2^a * 10^b.
    const int a = std::max(0, -t), b = std::max(0, -d.exponent);
    BigInt value = d.digits;
    value.ShiftLeft(a).MulPowerOfTen(d.exponent + b);
    lower.ShiftLeft(t + a).MulPowerOfTen(b);
    upper.ShiftLeft(t + a).MulPowerOfTen(b);
    const int low = Compare(lower, value), high = Compare(value, upper);
    const bool even = (sig & 1) == 0;
    return (low < 0 || (low == 0 && even)) && (high < 0 || (high == 0 && even));
}

// ---------------------------------------------------------------------------
// Printing: "+3FFF.8000000000000000 (1.00000000000000000000)".
inline std::string Describe(Real80 r) {
    std::string s = stvor::Bits(r);
#if STVOR_LONG_DOUBLE_IS_X87
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " (%.21Lg)", stvor::ToLongDouble(r));
    s += buffer;
#endif
    return s;
}

// EXPECT_PRED_FORMAT2(SameBits, actual, expected)
inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr,
                                           Real80 actual, Real80 expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << Describe(actual) << "\n"
                                         << expectedExpr << " is " << Describe(expected);
}

// ---------------------------------------------------------------------------
// The x87 unit itself, as the arithmetic every Real80 operation must match:
// each operation under 64-bit precision, round to nearest, all exceptions
// masked, and the status flags it raises (X87Reference.h), in the shape of
// the software operations. Used only where the host has one.
#if STVOR_TEST_HAVE_X87
class X87 {
    using Operation = stvor::x87::Operation;

public:
    static Real80 Add(Real80 a, Real80 b, unsigned& f) { return Run(Operation::Add, a, b, f); }
    static Real80 Sub(Real80 a, Real80 b, unsigned& f) { return Run(Operation::Sub, a, b, f); }
    static Real80 Mul(Real80 a, Real80 b, unsigned& f) { return Run(Operation::Mul, a, b, f); }
    static Real80 Div(Real80 a, Real80 b, unsigned& f) { return Run(Operation::Div, a, b, f); }

private:
    // Flags are ORed in, as the software operations do.
    static Real80 Run(Operation operation, Real80 a, Real80 b, unsigned& flags) {
        const stvor::x87::Outcome outcome = stvor::x87::Arithmetic(operation, a, b);
        flags |= outcome.flags;
        return outcome.value;
    }
};
#endif

// The DecimalMark for one test, restored afterwards.
class ScopedDecimalMark {
public:
    explicit ScopedDecimalMark(std::string_view mark) : saved_(stvor::DecimalMark()) {
        EXPECT_TRUE(stvor::SetDecimalMark(mark)) << mark;
    }
    explicit ScopedDecimalMark(char mark) : ScopedDecimalMark(std::string_view(&mark, 1)) {}
    ~ScopedDecimalMark() { stvor::SetDecimalMark(saved_); }
    ScopedDecimalMark(const ScopedDecimalMark&) = delete;
    ScopedDecimalMark& operator=(const ScopedDecimalMark&) = delete;

private:
    std::string saved_;
};

} // namespace numtext_test
