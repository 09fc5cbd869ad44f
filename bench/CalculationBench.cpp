// The two calculations end to end, fields read and result written, through a
// FieldAccess that stands in for the window with fixed texts.
#include "X87.h"

#include "FieldAccess.h"
#include "MarkSpacing.h"
#include "VerticalAngle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace stvor::bench {
namespace {

// The start-up texts, with Edit8 holding the mark spacing that Button1 gives
// for them, so that both calculations succeed.
class FixedFields : public FieldAccess {
public:
    std::string ReadField(Control control) override {
        switch (control) {
        case Control::Edit1: return "30";
        case Control::Edit2: return "3";
        case Control::Edit3: return "100";
        case Control::Edit4: return "50";
        case Control::Edit5: return "20";
        case Control::Edit6: return "30";
        case Control::Edit7: return "20";
        case Control::Edit8: return "10.6";
        case Control::Label11: return "Label11";
        }
        return {};
    }
    // Kept in place so that writing the result costs what the calculation
    // costs, not an allocation of the stand-in.
    void WriteField(Control, std::string_view text) override {
        written_ = text.size() < sizeof text_ ? text.size() : sizeof text_;
        std::memcpy(text_, text.data(), written_);
        benchmark::ClobberMemory();
    }
    std::string_view Written() const { return {text_, written_}; }

private:
    char text_[32] = {};
    std::size_t written_ = 0;
};

// Runs the calculation once and checks the text it writes, so a broken core
// cannot pass for a fast one.
template <void (*Calculation)(FieldAccess&)>
void RunCalculation(benchmark::State& state, std::string_view expected) {
    FixedFields fields;
    Calculation(fields);
    if (fields.Written() != expected) {
        state.SkipWithError(
            ("wrote " + std::string(fields.Written()) + ", expected " + std::string(expected))
                .c_str());
        return;
    }
    for (auto _ : state)
        Calculation(fields);
    state.SetLabel(std::string(fields.Written()));
}

void BM_MarkSpacing(benchmark::State& state) {
    RunCalculation<MarkSpacing>(state, "10.6");
}
void BM_VerticalAngle(benchmark::State& state) {
    RunCalculation<VerticalAngle>(state, "0.2");
}

BENCHMARK(BM_MarkSpacing);
BENCHMARK(BM_VerticalAngle);

#if STVOR_BENCH_HAS_X87
// The anchors: the same steps as a C++ programmer would write them, with
// strtold, long double arithmetic on the x87 unit and snprintf, reading and
// writing the same fields.
long double ReadX87(FieldAccess& fields, Control control) {
    const std::string text = fields.ReadField(control);
    return std::strtold(text.c_str(), nullptr);
}

void WriteX87(FieldAccess& fields, Control control, long double value) {
    char text[64];
    const int size = std::snprintf(text, sizeof text, "%.1Lf", value);
    fields.WriteField(control, std::string_view(text, static_cast<std::size_t>(size)));
}

void X87MarkSpacing(FieldAccess& fields) {
    const long double range = ReadX87(fields, Control::Edit1);
    const long double rangeSquared = range * range;
    const long double angle = ReadX87(fields, Control::Edit2);
    const long double perAngle = 3.44L / angle;
    const long double lateral = ReadX87(fields, Control::Edit3) * perAngle;
    const long double spacing = rangeSquared / (lateral - ReadX87(fields, Control::Edit1));
    WriteX87(fields, Control::Edit8, spacing);
}

void X87VerticalAngle(FieldAccess& fields) {
    const long double rearRise = ReadX87(fields, Control::Edit4) - ReadX87(fields, Control::Edit5);
    const long double rearSlope =
        rearRise / (ReadX87(fields, Control::Edit8) + ReadX87(fields, Control::Edit6));
    const long double frontRise = ReadX87(fields, Control::Edit7) - ReadX87(fields, Control::Edit5);
    const long double slopes = rearSlope - frontRise / ReadX87(fields, Control::Edit6);
    const long double angle = (slopes - ReadX87(fields, Control::Edit8) * 0.063L) * 3.44L;
    WriteX87(fields, Control::Label11, angle);
}

void BM_X87MarkSpacing(benchmark::State& state) {
    RunCalculation<X87MarkSpacing>(state, "10.6");
}
void BM_X87VerticalAngle(benchmark::State& state) {
    RunCalculation<X87VerticalAngle>(state, "0.2");
}

BENCHMARK(BM_X87MarkSpacing);
BENCHMARK(BM_X87VerticalAngle);
#endif

} // namespace
} // namespace stvor::bench
