// The two calculations end to end, fields read and result written, through a
// FieldAccess that stands in for the window with fixed texts.
#include "FieldAccess.h"
#include "MarkSpacing.h"
#include "VerticalAngle.h"

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace stvor::bench
