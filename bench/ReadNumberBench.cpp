// ReadNumber against glibc's strtold on the same texts.
#include "X87.h"

#include "ReadNumber.h"

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stvor::bench {
namespace {

// The texts of a working session: the start-up fields, a typed result, a
// negative figure, 20 digits (one more than the exact integer path can hold),
// blanks around a number, and a denormal that needs all three scaling steps.
const char* const kTexts[] = {
    "30", "3", "100", "10.6", "0.063", "-123.45", "12345678901234567890", "  7  ", "1e-4940",
};
constexpr int kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);

void BM_ReadNumber(benchmark::State& state) {
    const std::string_view text = kTexts[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadNumber(text));
    }
    state.SetLabel(std::string(text));
}

void BM_Strtold(benchmark::State& state) {
    const std::string text = kTexts[state.range(0)];
#if STVOR_BENCH_HAS_X87
    // The anchor must read the same number, or the ratio compares unlike work.
    const Real80 ours = ReadNumber(text);
    const Real80 theirs = FromLongDouble(std::strtold(text.c_str(), nullptr));
    if (!(ours == theirs)) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "strtold gives %04X:%016" PRIX64 ", ReadNumber %04X:%016" PRIX64,
                      theirs.SignExp(), theirs.Significand(), ours.SignExp(), ours.Significand());
        state.SkipWithError(message);
        return;
    }
#endif
    for (auto _ : state) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtold(text.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
    state.SetLabel(text);
}

BENCHMARK(BM_ReadNumber)->DenseRange(0, kTextCount - 1);
BENCHMARK(BM_Strtold)->DenseRange(0, kTextCount - 1);

} // namespace
} // namespace stvor::bench
