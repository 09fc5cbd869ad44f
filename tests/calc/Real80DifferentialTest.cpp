// The software Real80 against the x87 unit of the host: for each operation,
// operands drawn from boundary exponents crossed with significand patterns,
// plus seeded random ones, and the result bits and exception flags compared
// exactly. The quick level runs by default; STVOR_DIFF_LEVEL=long runs a
// hundred times as many cases, and STVOR_DIFF_SEED picks another seed.
#include "Real80.h"
#include "Real80Print.h"
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#if defined(STVOR_HAVE_X87)
#define STVOR_HOST_HAS_X87 1
#else
#define STVOR_HOST_HAS_X87 0

// Never called: every comparison skips itself on such a host.
namespace stvor::x87 {
Outcome Arithmetic(Operation, Real80, Real80) {
    return {};
}
Outcome RoundToIntegral(Real80) {
    return {};
}
IntegerOutcome ToInt64(Real80) {
    return {};
}
Real80 FromInt64(int64_t) {
    return Real80();
}
bool Less(Real80, Real80) {
    return false;
}
} // namespace stvor::x87
#endif

namespace stvor {
namespace {

constexpr int kMaxFailures = 5;

// The reference is the x87 unit itself (X87Reference.h): one instruction per
// call under the all-masked control word 0x133F.
using Op = x87::Operation;

// ---------------------------------------------------------------------------
// Operands.

// xoshiro256**: small, fast, and the same sequence on every platform.
class Random {
public:
    explicit Random(uint64_t seed) {
        for (uint64_t& word : state_) {
            seed += 0x9E3779B97F4A7C15;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
            word = z ^ (z >> 31);
        }
    }
    uint64_t Next() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    // Uniform in [0, n), n small.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(((Next() >> 32) * n) >> 32); }
    bool OneIn(uint32_t n) { return Below(n) == 0; }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t state_[4];
};

// Exponent fields where operands, or the results made from them, meet a
// boundary of the format.
constexpr uint16_t kBoundaryExponents[] = {
    0x0000, // zeros, denormals and pseudo-denormals
    0x0001, // smallest normal
    0x0002, // one above the smallest normal
    0x0003, //
    0x003E, // times 2^-63 or so the result falls into the denormals
    0x003F, //
    0x0040, // times 2^-64: the last denormal bit
    0x0041, // times 2^-64: just below the denormals
    0x1FFF, // squares just below the smallest normal
    0x2000, // squares round at the smallest normal
    0x2001, // squares just above it
    0x3FBD, // 2^-66 relative to one: lost entirely in sums with one
    0x3FBE, // 2^-65: below half an ulp of one
    0x3FBF, // 2^-64: half an ulp of one, the exact ties of sums
    0x3FC0, // 2^-63: one ulp of one
    0x3FC1, // 2^-62: two ulps of one
    0x3FFD, // a quarter
    0x3FFE, // one half: the rounding point of FRNDINT
    0x3FFF, // one
    0x4000, // two
    0x4001, // four
    0x401E, // 2^31
    0x403D, // 2^62: the last integers with a fraction bit
    0x403E, // 2^63: the 64-bit integer limit
    0x403F, // 2^64: beyond every 64-bit integer
    0x5FFE, // squares one below overflow
    0x5FFF, // squares round at overflow
    0x6000, // squares overflow
    0x7FBE, // one below the largest exponent, scaled by 2^-64
    0x7FFD, // one below the largest finite exponent
    0x7FFE, // largest finite
    0x7FFF, // infinities and NaNs
};

// Significands of normal operands (integer bit set).
constexpr uint64_t kSignificandPatterns[] = {
    0x8000000000000000, // a power of two
    0x8000000000000001, // one ulp above it
    0x8000000000000002, // two ulps above it
    0xFFFFFFFFFFFFFFFF, // all ones: rounds up into the next binade
    0xFFFFFFFFFFFFFFFE, // one ulp below all ones
    0xC000000000000000, // 1.5
    0xC000000000000001, //
    0xBFFFFFFFFFFFFFFF, //
    0xAAAAAAAAAAAAAAAA, // alternating bits
    0xD555555555555555, // alternating bits, the other phase
    0x8000000080000000, // the halves of the 32-bit pieces
    0x80000000FFFFFFFF, //
    0xFFFFFFFF00000000, //
    0x8000000100000000, //
    0xFFFFFFFE00000001, //
    0x8000000000000400, // a 53-bit boundary
    0xFFFFFFFFFFFFF800, // all ones of a 53-bit significand
};

// A significand with the integer bit set.
uint64_t RandomNormalSignificand(Random& random) {
    switch (random.Below(4)) {
    case 0: return kSignificandPatterns[random.Below(std::size(kSignificandPatterns))];
    case 1: {
        // A run of ones between two random bit positions (after the integer
        // bit), or the complement of one.
        const unsigned low = random.Below(64), high = low + random.Below(64 - low);
        uint64_t run =
            (high >= 63 ? ~uint64_t{0} : (uint64_t{2} << high) - 1) & ~((uint64_t{1} << low) - 1);
        if (random.OneIn(2)) run = ~run;
        return 0x8000000000000000 | run;
    }
    case 2:
        // Integer bit, one random bit, a random short tail.
        return 0x8000000000000000 | (uint64_t{1} << random.Below(63)) |
               (random.Next() >> (40 + random.Below(24)));
    default: return 0x8000000000000000 | random.Next();
    }
}

uint16_t RandomExponent(Random& random) {
    if (random.Below(8) < 5) {
        const uint16_t exp = kBoundaryExponents[random.Below(std::size(kBoundaryExponents))];
        if (exp == 0 || exp == 0x7FFF || random.OneIn(2)) return exp;
        // Jitter within the finite normal range.
        const int jittered = exp + static_cast<int>(random.Below(7)) - 3;
        return static_cast<uint16_t>(jittered < 1 ? 1 : jittered > 0x7FFE ? 0x7FFE : jittered);
    }
    return static_cast<uint16_t>(random.Below(0x8000));
}

// The significand that goes with an exponent field: zeros, denormals and
// pseudo-denormals for 0; infinities, quiet and signalling NaNs for 7FFF;
// now and then an encoding without its integer bit (unnormals,
// pseudo-infinities, pseudo-NaNs), which the x87 refuses.
uint64_t RandomSignificandFor(uint16_t exp, Random& random) {
    if (exp == 0) {
        switch (random.Below(8)) {
        case 0:
        case 1: return 0;                               // zero
        case 2: return RandomNormalSignificand(random); // pseudo-denormal
        case 3: return uint64_t{1} << random.Below(63); // a lone bit
        default: return RandomNormalSignificand(random) >> (1 + random.Below(63)); // denormal
        }
    }
    if (exp == 0x7FFF) {
        switch (random.Below(8)) {
        case 0:
        case 1:
        case 2: return 0x8000000000000000; // infinity
        case 3: return 0xC000000000000000; // the default quiet NaN
        case 4:
        case 5: return 0xC000000000000000 | (random.Next() >> random.Below(64)); // quiet NaN
        default: {
            const uint64_t payload = (random.Next() >> (2 + random.Below(62))) | 1;
            return 0x8000000000000000 | (payload & 0x3FFFFFFFFFFFFFFF); // signalling NaN
        }
        }
    }
    const uint64_t sig = RandomNormalSignificand(random);
    if (random.OneIn(64)) return sig & 0x7FFFFFFFFFFFFFFF; // unsupported encoding
    return sig;
}

uint16_t RandomSign(Random& random) {
    return random.OneIn(2) ? 0x8000 : 0;
}

Real80 RandomOperand(Random& random) {
    if (random.OneIn(32)) {
        // Any bit pattern at all.
        const uint64_t bits = random.Next();
        return Real80::FromBits(static_cast<uint16_t>(bits), random.Next());
    }
    const uint16_t exp = RandomExponent(random);
    return Real80::FromBits(RandomSign(random) | exp, RandomSignificandFor(exp, random));
}

uint16_t ClampToFinite(int exp) {
    return static_cast<uint16_t>(exp < 1 ? 1 : exp > 0x7FFE ? 0x7FFE : exp);
}

// A second operand close to the first: the same or a nearby exponent and a
// significand equal to, near or unrelated to the first's. Sums cancel or
// meet exact ties, quotients come near one.
Real80 NearbyOperand(Real80 a, Random& random) {
    const int expA = a.ExponentField();
    int delta = 0;
    switch (random.Below(4)) {
    case 0: break;
    case 1: delta = static_cast<int>(random.Below(5)) - 2; break;
    default: delta = static_cast<int>(random.Below(141)) - 70; break;
    }
    const uint16_t exp = (expA == 0 || expA == 0x7FFF) && delta == 0 ? static_cast<uint16_t>(expA)
                                                                     : ClampToFinite(expA + delta);
    uint64_t sig;
    switch (random.Below(4)) {
    case 0: sig = a.Significand(); break;
    case 1: sig = a.Significand() + (random.Next() >> (56 + random.Below(8))); break;
    case 2: sig = a.Significand() - (random.Next() >> (56 + random.Below(8))); break;
    default: sig = RandomSignificandFor(exp, random); break;
    }
    if (exp != 0 && exp != 0x7FFF && !random.OneIn(64)) sig |= 0x8000000000000000;
    return Real80::FromBits(RandomSign(random) | exp, sig);
}

// A second operand that puts the product or quotient's exponent near the
// overflow or the underflow boundary.
Real80 BoundaryPartner(Op op, Real80 a, Random& random) {
    static const int kTargets[] = {0, 1, -62, -63, -64, 0x7FFE, 0x7FFF};
    const int target =
        kTargets[random.Below(std::size(kTargets))] + static_cast<int>(random.Below(3)) - 1;
    const int expA = a.ExponentField() == 0 ? 1 : a.ExponentField();
    // Product: expA + expB - bias; quotient: expA - expB + bias.
    const int expB = op == Op::Mul ? target - expA + 0x3FFF : expA - target + 0x3FFF;
    const uint16_t exp = ClampToFinite(expB);
    return Real80::FromBits(RandomSign(random) | exp, RandomNormalSignificand(random));
}

void RandomPair(Op op, Random& random, Real80& a, Real80& b) {
    a = RandomOperand(random);
    switch (random.Below(8)) {
    case 0:
    case 1:
    case 2: b = RandomOperand(random); break;
    case 3:
    case 4:
    case 5: b = NearbyOperand(a, random); break;
    default:
        if (a.ExponentField() ==
            0x7FFF) // Infinities and NaNs have no exponent to aim with: use a number.
            a = Real80::FromBits((a.SignExp() & 0x8000) | 0x3FFF,
                                 a.Significand() | 0x8000000000000000);
        b = BoundaryPartner(op == Op::Div ? Op::Div : Op::Mul, a, random);
        break;
    }
    if (random.OneIn(2)) std::swap(a, b);
}

// Operands for the integral rounding and the integer store: mostly values
// whose fraction bits lie within the significand.
Real80 RandomIntegralCandidate(Random& random) {
    if (random.OneIn(4)) return RandomOperand(random);
    const uint16_t exp = static_cast<uint16_t>(0x3FFC + random.Below(0x4040 - 0x3FFC));
    uint64_t sig = RandomSignificandFor(exp, random);
    if (random.OneIn(3)) {
        // A fraction of exactly one half, or one ulp either side of it.
        const int fractionBits = 0x403E - exp;
        if (fractionBits >= 1 && fractionBits <= 63) {
            const uint64_t half = uint64_t{1} << (fractionBits - 1);
            sig = (sig & ~((half << 1) - 1)) | half;
            sig += static_cast<uint64_t>(static_cast<int>(random.Below(3)) - 1);
            sig |= 0x8000000000000000;
        }
    }
    return Real80::FromBits(RandomSign(random) | exp, sig);
}

// ---------------------------------------------------------------------------
// Running.

struct Level {
    long cases;
    uint64_t seed;
};

Level DiffLevel() {
    Level level{1'000'000, 0x5EED'0F'87'2024};
    if (const char* text = std::getenv("STVOR_DIFF_LEVEL"); text && std::strcmp(text, "long") == 0)
        level.cases *= 100;
    if (const char* text = std::getenv("STVOR_DIFF_SEED"); text && *text)
        level.seed = std::strtoull(text, nullptr, 0);
    return level;
}

const char* OpSymbol(Op op) {
    switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
    }
    return "?";
}

class Real80Differential : public ::testing::TestWithParam<Op> {
protected:
    void SetUp() override {
        if (!STVOR_HOST_HAS_X87) GTEST_SKIP() << "this host has no x87 unit to compare with";
    }
};

// How often the x87 raised each flag and gave a denormal result: proof that
// the operands reach the corners they are meant to reach.
struct Coverage {
    long flagCounts[6] = {};
    long denormalResults = 0;

    void Count(unsigned flags, Real80 z) {
        for (unsigned bit = 0; bit < 6; ++bit)
            flagCounts[bit] += (flags >> bit) & 1;
        denormalResults += z.ExponentField() == 0 && z.Significand() != 0;
    }
    long Of(unsigned flag) const { return flagCounts[__builtin_ctz(flag)]; }
    std::string Summary() const {
        std::string text;
        for (unsigned bit = 0; bit < 6; ++bit)
            text += FlagNames(1u << bit) + " " + std::to_string(flagCounts[bit]) + ", ";
        return text + "denormal results " + std::to_string(denormalResults);
    }
};

// The flags that each operation can raise at all. Sums are exact whenever
// they are tiny, so they never underflow.
unsigned ReachableFlags(Op op) {
    switch (op) {
    case Op::Add:
    case Op::Sub: return kInvalid | kDenormal | kOverflow | kInexact;
    case Op::Mul: return kInvalid | kDenormal | kOverflow | kUnderflow | kInexact;
    case Op::Div: return kInvalid | kDenormal | kZeroDivide | kOverflow | kUnderflow | kInexact;
    }
    return 0;
}

TEST_P(Real80Differential, BitsAndFlagsMatchTheX87) {
    const Op op = GetParam();
    const Level level = DiffLevel();
    Random random(level.seed + static_cast<uint64_t>(op));
    Coverage coverage;
    int failures = 0;
    long i = 0;
    for (; i < level.cases && failures < kMaxFailures; ++i) {
        Real80 a, b;
        RandomPair(op, random, a, b);
        const x87::Outcome hard = x87::Arithmetic(op, a, b);
        unsigned softFlags = 0;
        const Real80 soft = Masked(op, a, b, softFlags);
        coverage.Count(hard.flags, hard.value);
        if (hard.value == soft && hard.flags == softFlags) continue;
        ++failures;
        ADD_FAILURE() << "case " << i << ": " << Bits(a) << ' ' << OpSymbol(op) << ' ' << Bits(b)
                      << "\n  x87:      " << Bits(hard.value) << "  " << FlagNames(hard.flags)
                      << "\n  software: " << Bits(soft) << "  " << FlagNames(softFlags);
    }
    std::printf("[ coverage ] %ld pairs: %s\n", i, coverage.Summary().c_str());
    // Each reachable flag in at least one case in a thousand, and some
    // results among the denormals.
    for (unsigned bit = 0; bit < 6; ++bit) {
        const unsigned flag = 1u << bit;
        if (ReachableFlags(op) & flag) {
            EXPECT_GE(coverage.Of(flag), i / 1000) << FlagNames(flag) << " too rare";
        } else {
            EXPECT_EQ(coverage.Of(flag), 0) << FlagNames(flag) << " should be unreachable";
        }
    }
    EXPECT_GE(coverage.denormalResults, i / 1000);
}

INSTANTIATE_TEST_SUITE_P(AllMasked, Real80Differential,
                         ::testing::Values(Op::Add, Op::Sub, Op::Mul, Op::Div),
                         [](const ::testing::TestParamInfo<Op>& paramInfo) -> std::string {
                             switch (paramInfo.param) {
                             case Op::Add: return "Add";
                             case Op::Sub: return "Sub";
                             case Op::Mul: return "Mul";
                             case Op::Div: return "Div";
                             }
                             return "Unknown";
                         });

class Real80DifferentialUnary : public ::testing::Test {
protected:
    void SetUp() override {
        if (!STVOR_HOST_HAS_X87) GTEST_SKIP() << "this host has no x87 unit to compare with";
    }
};

// A result in a failure message: a Real80 by its bits, an integer in hex.
std::string Show(Real80 x) {
    return Bits(x);
}
std::string Show(int64_t x) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(x));
    return text;
}

// FRNDINT and FISTP on operands near and at the integers: the value and the
// flags of `unit` and of the software `soft` must agree.
template <typename UnitOutcome, typename Value>
void CompareOnIntegralCandidates(uint64_t seedOffset, const char* instruction,
                                 UnitOutcome (*unit)(Real80), Value (*soft)(Real80, unsigned&)) {
    const Level level = DiffLevel();
    Random random(level.seed + seedOffset);
    int failures = 0;
    for (long i = 0; i < level.cases && failures < kMaxFailures; ++i) {
        const Real80 a = RandomIntegralCandidate(random);
        const UnitOutcome hard = unit(a);
        unsigned softFlags = 0;
        const Value software = soft(a, softFlags);
        if (hard.value == software && hard.flags == softFlags) continue;
        ++failures;
        ADD_FAILURE() << "case " << i << ": " << instruction << ' ' << Bits(a)
                      << "\n  x87:      " << Show(hard.value) << "  " << FlagNames(hard.flags)
                      << "\n  software: " << Show(software) << "  " << FlagNames(softFlags);
    }
}

TEST_F(Real80DifferentialUnary, RoundToIntegralMatchesFrndint) {
    CompareOnIntegralCandidates(10, "frndint", &x87::RoundToIntegral, &masked::RoundToIntegral);
}

TEST_F(Real80DifferentialUnary, ToInt64MatchesFistp) {
    CompareOnIntegralCandidates(11, "fistp", &x87::ToInt64, &masked::ToInt64);
}

TEST_F(Real80DifferentialUnary, FromInt64MatchesFild) {
    const Level level = DiffLevel();
    Random random(level.seed + 12);
    int failures = 0;
    for (long i = 0; i < level.cases / 10 && failures < kMaxFailures; ++i) {
        // Every bit length, both signs, and the extremes.
        int64_t value = static_cast<int64_t>(random.Next() >> random.Below(64));
        if (random.OneIn(2)) value = -value;
        if (random.OneIn(100)) value = random.OneIn(2) ? INT64_MIN : INT64_MAX;
        const Real80 hard = x87::FromInt64(value);
        const Real80 soft = FromInt64(value);
        if (hard == soft) continue;
        ++failures;
        ADD_FAILURE() << "fild " << value << "\n  x87:      " << Bits(hard)
                      << "\n  software: " << Bits(soft);
    }
}

TEST_F(Real80DifferentialUnary, LessMatchesFucomi) {
    const Level level = DiffLevel();
    Random random(level.seed + 13);
    int failures = 0;
    for (long i = 0; i < level.cases / 10 && failures < kMaxFailures; ++i) {
        Real80 a, b;
        RandomPair(Op::Sub, random, a, b);
        // Ordered, supported operands only: NaNs and refused encodings have
        // no order.
        auto ordered = [](Real80 x) {
            const unsigned exp = x.ExponentField();
            const uint64_t sig = x.Significand();
            if (exp != 0 && !(sig >> 63)) return false;
            return exp != 0x7FFF || sig == 0x8000000000000000;
        };
        if (!ordered(a) || !ordered(b)) continue;
        const bool hard = x87::Less(a, b);
        const bool soft = Less(a, b);
        if (hard == soft) continue;
        ++failures;
        ADD_FAILURE() << Bits(a) << " < " << Bits(b) << "\n  x87:      " << hard
                      << "\n  software: " << soft;
    }
}

} // namespace
} // namespace stvor
