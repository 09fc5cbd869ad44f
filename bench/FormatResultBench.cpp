// FormatResult against snprintf's fixed (%.1Lf) and general (%.10Lg) forms.
#include "X87.h"

#include "FormatResult.h"
#include "LeadingLineConstants.h"
#include "ReadNumber.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stvor::bench {
namespace {

// The results a user sees: the mark spacing and the vertical angle of the
// start-up figures, a negative figure, an exponent-form result and the
// largest finite value (the longest text). Made by the same rounded steps as
// the calculations, so the bits are those of real results.
Real80 Value(int index) {
    switch (index) {
    case 0: { // 30 * 30 / (100 * (3.44 / 3) - 30) = 10.6299...
        const Real80 range = FromInt64(30);
        return range * range / (FromInt64(100) * (kArcMinutesPerMil / FromInt64(3)) - range);
    }
    case 1: { // ((50 - 20) / (10.6 + 30) - (20 - 20) / 30 - 10.6 * 0.063) * 3.44 = 0.2446...
        const Real80 spacing = ReadNumber("10.6");
        const Real80 rise = FromInt64(30);
        return (rise / (spacing + FromInt64(30)) - FromInt64(0) / FromInt64(30) -
                spacing * kSpacingCorrection) *
               kArcMinutesPerMil;
    }
    case 2: return ReadNumber("-123.45");
    case 3: return FromInt64(12345678901);
    default: return Real80::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    }
}
constexpr int kValueCount = 5;

void BM_FormatResult(benchmark::State& state) {
    const Real80 value = Value(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatResult(value));
    }
    state.SetLabel(std::string(FormatResult(value).View()));
}

#if STVOR_BENCH_HAS_X87
// The anchor formats differently (more digits, no exponent form under %.1Lf),
// so "the same result" is the same number within what the two texts show: ours
// is rounded to one decimal and ten significant digits, %.1Lf to one decimal,
// %.10Lg to ten significant digits.
bool SameNumber(Real80 value, const char* theirs, benchmark::State& state) {
    const std::string ours(FormatResult(value).View());
    const long double a = std::strtold(ours.c_str(), nullptr);
    const long double b = std::strtold(theirs, nullptr);
    const long double tolerance = 0.1L + 1e-9L * std::fabs(ToLongDouble(value));
    if (std::fabs(a - b) <= tolerance) return true;
    state.SkipWithError(
        ("snprintf gives " + std::string(theirs) + ", FormatResult " + ours).c_str());
    return false;
}

template <std::size_t N> void Snprintf(benchmark::State& state, const char* format) {
    const long double value = ToLongDouble(Value(static_cast<int>(state.range(0))));
    char text[N];
    std::snprintf(text, sizeof text, format, value);
    if (!SameNumber(FromLongDouble(value), text, state)) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value));
        benchmark::ClobberMemory();
    }
    state.SetLabel(text);
}

// The fixed form of the largest finite value has 4933 digits; it is no
// anchor for a text of 17 characters, so it is left out.
void BM_SnprintfFixed(benchmark::State& state) {
    Snprintf<5000>(state, "%.1Lf");
}
void BM_SnprintfGeneral(benchmark::State& state) {
    Snprintf<32>(state, "%.10Lg");
}
#endif

BENCHMARK(BM_FormatResult)->DenseRange(0, kValueCount - 1);
#if STVOR_BENCH_HAS_X87
BENCHMARK(BM_SnprintfFixed)->DenseRange(0, kValueCount - 2);
BENCHMARK(BM_SnprintfGeneral)->DenseRange(0, kValueCount - 1);
#endif

} // namespace
} // namespace stvor::bench
