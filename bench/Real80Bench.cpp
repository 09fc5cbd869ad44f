// Real80 arithmetic in software against the x87 instruction it reproduces.
// Each benchmark is one dependent chain, x = x op a[i], so it measures the
// latency of an operation as a calculation sees it, not the throughput of
// independent ones.
#include "X87.h"

#include "CodeGeneration.h"
#include "Real80Addition.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace stvor::bench {
namespace {

// The chain restarts from 1 every kChainLength steps, and runs through
// kOperandCount operands before it meets the same ones again: far more
// outcomes than a branch predictor can learn, so code that branches on the
// operands' values pays for it as it would on a user's figures.
constexpr std::size_t kChainLength = 1024;
constexpr std::size_t kOperandCount = 64 * kChainLength;
using Operands = std::vector<Real80>;

// Random normal operands between 2^-8 and 2^9 of either sign: sums cancel
// and align by up to sixteen places, and a chain of 1024 products or
// quotients stays far inside the range, so every step takes the common path.
const Operands& RandomOperands() {
    static const Operands operands = [] {
        Operands r(kOperandCount);
        std::mt19937_64 random(20240917);
        for (Real80& x : r) {
            const uint64_t bits = random();
            const uint16_t sign = (bits & 1) ? uint16_t{0x8000} : uint16_t{0};
            const uint16_t exponent = static_cast<uint16_t>(0x3FFF - 8 + (bits >> 1) % 17);
            x = Real80::FromBits(sign | exponent, random() | 0x8000000000000000);
        }
        return r;
    }();
    return operands;
}

// The kinds of sums whose pace depends most on how the code branches:
//  - exact ties: x + (m + 1/2) units in x's last place, either sign, so the
//    rounding meets exactly one half;
//  - cancellations: x less a value of its exponent that differs from it in
//    its lowest 1 to 63 bits only, so the difference is exact and has to be
//    normalised by as many places;
//  - partial cancellations: x less a random value 0 to 2 places below it,
//    which loses a few leading bits and rounds.
enum SumKinds : unsigned {
    kTies = 1,
    kCancellations = 2,
    kPartialCancellations = 4,
    kMixedSums = kTies | kCancellations | kPartialCancellations,
};

// Operands of the chosen kinds, in random order and equal shares. Each
// operand is made for the value the chain holds at its step, which the
// chain's restarts make known in advance (the masked sum gives the same bits
// as the x87, which the chains check). The cancellations take some 33
// places a step off the exponent on average, 11 in the mix, so that a chain
// of 1024 ends near 2^-11000 there, far inside the normal range; a chain of
// cancellations alone would leave it half way, so one that has come within
// 2^-15000 of it is brought back up by a sum with a number near 1, which
// leaves it no more than a rounded 1 (a sum across the whole width).
Operands MakeSumOperands(unsigned kinds) {
    unsigned chosen[3];
    unsigned count = 0;
    for (unsigned kind : {kTies, kCancellations, kPartialCancellations})
        if (kinds & kind) chosen[count++] = kind;
    Operands r(kOperandCount);
    std::mt19937_64 random(20261226);
    Real80 x = FromInt64(1);
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        if (i % kChainLength == 0) x = FromInt64(1);
        const uint16_t signX = x.SignExp() & 0x8000, expX = x.ExponentField();
        const uint16_t opposite = signX ^ 0x8000;
        Real80 a;
        if (expX < 0x3FFF - 15000) {
            r[i] = Real80::FromBits(0x3FFF, random() | 0x8000000000000000);
            unsigned flags = 0;
            x = masked::Add(x, r[i], flags);
            continue;
        }
        switch (chosen[random() % count]) {
        case kTies: { // (2m + 1) halves of the last place
            const uint64_t halves = 2 * (random() % (uint64_t{1} << 20)) + 1;
            const int width = 64 - std::countl_zero(halves);
            const auto sign = (random() & 1) ? opposite : signX;
            a = Real80::FromBits(static_cast<uint16_t>(sign | (expX - 64 + width - 1)),
                                 halves << (64 - width));
            break;
        }
        case kCancellations: { // in the lowest 1 to 63 bits
            const unsigned low = 1 + static_cast<unsigned>(random() % 63);
            uint64_t change = random() & ((uint64_t{1} << low) - 1);
            if (change == 0) change = 1;
            a = Real80::FromBits(static_cast<uint16_t>(opposite | expX), x.Significand() ^ change);
            break;
        }
        default: { // a partial cancellation
            const auto below = static_cast<uint16_t>(random() % 3);
            a = Real80::FromBits(static_cast<uint16_t>(opposite | (expX - below)),
                                 random() | 0x8000000000000000);
            break;
        }
        }
        r[i] = a;
        unsigned flags = 0;
        x = masked::Add(x, a, flags);
    }
    return r;
}

template <unsigned kinds> const Operands& SumOperands() {
    static const Operands operands = MakeSumOperands(kinds);
    return operands;
}

// Keeps a finished chain alive without taking its address: an address would
// pin the x87 side's running value to memory, and every step would then pay
// a store and a load of ten bytes that the instruction itself does not need.
inline void Use(Real80 x) {
    const uint64_t significand = x.Significand();
    const uint16_t signExp = x.SignExp();
    asm volatile("" : : "r"(significand), "r"(signExp));
}
#if STVOR_BENCH_HAS_X87
inline void Use(long double x) {
    asm volatile("" : : "f"(x));
}
#endif

// The chain restarts from 1 after each pass over the operands, so its values
// never drift towards overflow or underflow however long the run.
template <class T, class Op>
void RunChain(benchmark::State& state, const std::vector<T>& operands, T one, Op op) {
    T x = one;
    std::size_t i = 0;
    for (auto _ : state) {
        x = op(x, operands[i]);
        if (++i % kChainLength == 0) {
            Use(x);
            if (i == kOperandCount) i = 0;
            x = one;
        }
    }
    Use(x);
}

const Real80 kOne = FromInt64(1);

// The sum as it was before its rounding met an exact half by a select: by a
// branch, as the product and the quotient still do (Real80Rounding.h), with
// the trap test of the operator itself; measured beside the sum of today on
// every set of operands in the same run.
STVOR_NOINLINE Real80 AddTieByBranch(Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 z = arithmetic::Add<arithmetic::Ties::Branch>(a, b, flags);
    ThrowTrapped(flags);
    return z;
}

// The sets of operands of the sum, each under the suffix of its benchmarks.
struct SumSet {
    const char* suffix;
    const Operands& (*operands)();
};
constexpr SumSet kSumSets[] = {
    {"", RandomOperands},
    {"Ties", SumOperands<kTies>},
    {"Cancellations", SumOperands<kCancellations>},
    {"Mixed", SumOperands<kMixedSums>},
};

// BM_Real80Add<set> and BM_Real80AddTieByBranch<set>.
const bool kSumsRegistered = [] {
    for (const SumSet& set : kSumSets) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Real80Add") + set.suffix).c_str(), [&set](benchmark::State& state) {
                RunChain(state, set.operands(), kOne, [](Real80 x, Real80 a) { return x + a; });
            });
        benchmark::RegisterBenchmark((std::string("BM_Real80AddTieByBranch") + set.suffix).c_str(),
                                     [&set](benchmark::State& state) {
                                         RunChain(state, set.operands(), kOne, AddTieByBranch);
                                     });
    }
    return true;
}();
void BM_Real80Mul(benchmark::State& state) {
    RunChain(state, RandomOperands(), kOne, [](Real80 x, Real80 a) { return x * a; });
}
void BM_Real80Div(benchmark::State& state) {
    RunChain(state, RandomOperands(), kOne, [](Real80 x, Real80 a) { return x / a; });
}
BENCHMARK(BM_Real80Mul);
BENCHMARK(BM_Real80Div);

#if STVOR_BENCH_HAS_X87
using X87Operands = std::vector<long double>;

// The same operands as long doubles.
X87Operands ToX87(const Operands& operands) {
    X87Operands r(operands.size());
    for (std::size_t i = 0; i < operands.size(); ++i)
        r[i] = ToLongDouble(operands[i]);
    return r;
}

const X87Operands& X87RandomOperands() {
    static const X87Operands operands = ToX87(RandomOperands());
    return operands;
}

// The chain both ways over every operand must give the same bits at every
// step: otherwise the two sides would not be doing the same work.
template <class Ours, class Theirs>
bool SameChain(benchmark::State& state, const Operands& operands, const X87Operands& x87Operands,
               Ours ours, Theirs theirs) {
    Real80 x = kOne;
    long double y = 1.0L;
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        if (i % kChainLength == 0) {
            x = kOne;
            y = 1.0L;
        }
        x = ours(x, operands[i]);
        y = theirs(y, x87Operands[i]);
        const Real80 z = FromLongDouble(y);
        if (x == z) continue;
        char message[160];
        std::snprintf(message, sizeof message,
                      "step %zu: x87 gives %04X:%016" PRIX64 ", Real80 %04X:%016" PRIX64, i,
                      z.SignExp(), z.Significand(), x.SignExp(), x.Significand());
        state.SkipWithError(message);
        return false;
    }
    return true;
}

template <class Ours, class Theirs>
void RunX87Chain(benchmark::State& state, Ours ours, Theirs theirs,
                 const Operands& operands = RandomOperands(),
                 const X87Operands& x87Operands = X87RandomOperands()) {
    if (!SameChain(state, operands, x87Operands, ours, theirs)) return;
    RunChain(state, x87Operands, 1.0L, theirs);
}

// The x87 chain of sums on its own, apart from the checks, so that its
// running value stays on the unit's stack as in the other x87 chains.
STVOR_NOINLINE void RunX87Sums(benchmark::State& state, const X87Operands& operands) {
    RunChain(state, operands, 1.0L, [](long double x, long double a) { return x + a; });
}

// BM_X87Add<set>, each checking first that the x87 chain gives the bits of
// both of ours.
const bool kX87SumsRegistered = [] {
    for (const SumSet& set : kSumSets) {
        benchmark::RegisterBenchmark(
            (std::string("BM_X87Add") + set.suffix).c_str(), [&set](benchmark::State& state) {
                const Operands& operands = set.operands();
                static std::vector<X87Operands> converted(std::size(kSumSets));
                X87Operands& x87Operands = converted[static_cast<std::size_t>(&set - kSumSets)];
                if (x87Operands.empty()) x87Operands = ToX87(operands);
                auto theirs = [](long double x, long double a) { return x + a; };
                auto ours = [](Real80 x, Real80 a) { return x + a; };
                if (!SameChain(state, operands, x87Operands, ours, theirs)) return;
                if (!SameChain(state, operands, x87Operands, AddTieByBranch, theirs)) return;
                RunX87Sums(state, x87Operands);
            });
    }
    return true;
}();
void BM_X87Mul(benchmark::State& state) {
    RunX87Chain(
        state, [](Real80 x, Real80 a) { return x * a; },
        [](long double x, long double a) { return x * a; });
}
void BM_X87Div(benchmark::State& state) {
    RunX87Chain(
        state, [](Real80 x, Real80 a) { return x / a; },
        [](long double x, long double a) { return x / a; });
}
BENCHMARK(BM_X87Mul);
BENCHMARK(BM_X87Div);

// The same chains with every result stored at full width and loaded again,
// as the calculations hold each intermediate: the x87 instruction as an
// operation of theirs meets it (FSTP m80, FLD m80), shown for reference.
template <class Op> long double Stored(long double x, long double a, Op op) {
    volatile long double z = op(x, a);
    return z;
}
void BM_X87AddStored(benchmark::State& state) {
    RunX87Chain(
        state, [](Real80 x, Real80 a) { return x + a; },
        [](long double x, long double a) { return Stored(x, a, std::plus<>()); });
}
void BM_X87MulStored(benchmark::State& state) {
    RunX87Chain(
        state, [](Real80 x, Real80 a) { return x * a; },
        [](long double x, long double a) { return Stored(x, a, std::multiplies<>()); });
}
void BM_X87DivStored(benchmark::State& state) {
    RunX87Chain(
        state, [](Real80 x, Real80 a) { return x / a; },
        [](long double x, long double a) { return Stored(x, a, std::divides<>()); });
}
BENCHMARK(BM_X87AddStored);
BENCHMARK(BM_X87MulStored);
BENCHMARK(BM_X87DivStored);
#endif

} // namespace
} // namespace stvor::bench
