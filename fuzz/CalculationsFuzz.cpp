// Both calculations on arbitrary field texts, through a FieldAccess that
// records every read and write. The first byte chooses the calculation ('v'
// or 'V' the vertical angle, anything else the mark spacing) and the decimal
// mark (a comma for a capital or other byte with bit 0x20 clear, else a full
// stop); the rest, split at zero bytes (which no edit field can hold), gives the texts of the
// calculation's input fields in field order, the texts at start standing in for those left out.
//
// A calculation reads each field in the order of its steps and no other
// field, and then either writes exactly one field once, as its last act, or
// throws one of the four faults and writes nothing; the host's floating-point
// setting and flags stay as they were; the text written is that of the
// number the calculation's own step (ComputeMarkSpacing, ComputeVerticalAngle)
// gives for the same texts. On x86 hosts the same steps run on the x87 unit,
// and the fault, where the calculation stopped and the number's bits must
// agree.
#include "DecimalMark.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FormatResult.h"
#include "FuzzCheck.h"
#include "HostFloatState.h"
#include "MarkSpacing.h"
#include "ReadNumber.h"
#include "VerticalAngle.h"
#include "X87Calculations.h"
#include "X87Reference.h"
#include <array>
#include <string>
#include <typeinfo>
#include <vector>

using namespace stvor;
using stvor::fuzz::Quoted;

namespace {

struct Calculation {
    const char* name;
    void (*run)(FieldAccess&);
    Real80 (*compute)(FieldAccess&);
    std::vector<Control> inputs; // the fields it takes, in field order
    std::vector<Control> reads;  // every reading, in step order
    Control output;
    std::vector<const char*> textsAtStart;
};

const Calculation kMarkSpacing{
    "MarkSpacing",
    MarkSpacing,
    ComputeMarkSpacing,
    {Control::Edit1, Control::Edit2, Control::Edit3},
    {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit1},
    Control::Edit8,
    {"30", "3", "100"},
};

// Edit8 holds "Edit8" at start; a number there lets the arithmetic run.
const Calculation kVerticalAngle{
    "VerticalAngle",
    VerticalAngle,
    ComputeVerticalAngle,
    {Control::Edit4, Control::Edit5, Control::Edit6, Control::Edit7, Control::Edit8},
    {Control::Edit4, Control::Edit5, Control::Edit6, Control::Edit8, Control::Edit7, Control::Edit5,
     Control::Edit6, Control::Edit8},
    Control::Label11,
    {"50", "20", "30", "20", "10"},
};

struct Event {
    bool write;
    Control control;
    std::string text; // what was written
};

class RecordingFields : public FieldAccess {
public:
    std::array<std::string, 9> texts;
    std::vector<Event> events;

    std::string ReadField(Control control) override {
        events.push_back({false, control, {}});
        return texts[static_cast<std::size_t>(control)];
    }
    void WriteField(Control control, std::string_view text) override {
        events.push_back({true, control, std::string(text)});
    }
};

// The fault classes by the same names as the x87 steps give them.
using Fault = x87::CalculationFault;

// The fault of exactly one of the four classes, or a failed run.
Fault Classify(const Exception& fault) {
    const std::type_info& type = typeid(fault);
    if (type == typeid(EConvertError)) return Fault::Convert;
    if (type == typeid(EZeroDivide)) return Fault::ZeroDivide;
    if (type == typeid(EInvalidOp)) return Fault::InvalidOp;
    if (type == typeid(EOverflow)) return Fault::Overflow;
    fuzz::Fail("a calculation threw a fault of another class", fault.ClassName());
}

std::string Describe(const std::vector<Event>& events) {
    std::string text;
    for (const Event& event : events) {
        text += event.write ? " write " : " read ";
        text += ControlName(event.control);
        if (event.write) text += "=" + Quoted(event.text);
    }
    return text;
}

// The same texts without the record, for a second run of the calculation's
// step and for the x87 steps.
class PlainFields : public FieldAccess {
public:
    explicit PlainFields(const std::array<std::string, 9>& texts) : texts_(texts) {}
    std::string ReadField(Control control) override {
        return texts_[static_cast<std::size_t>(control)];
    }
    void WriteField(Control, std::string_view) override {
        fuzz::Fail("the calculation's step wrote a field");
    }

private:
    const std::array<std::string, 9>& texts_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::SetCurrentInput(data, size);
    const Calculation& calculation = (data[0] | 0x20) == 'v' ? kVerticalAngle : kMarkSpacing;
    const char mark = (data[0] & 0x20) != 0 ? '.' : ',';
    SetDecimalMark(mark);

    RecordingFields fields;
    for (std::string& text : fields.texts)
        text = "0"; // fields no calculation may read
    fields.texts[static_cast<std::size_t>(Control::Edit8)] = "Edit8";
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < calculation.inputs.size(); ++i) {
        std::string text = calculation.textsAtStart[i];
        if (start <= rest.size()) {
            const std::size_t end = std::min(rest.find('\0', start), rest.size());
            text = std::string(rest.substr(start, end - start));
            start = end + 1;
        }
        fields.texts[static_cast<std::size_t>(calculation.inputs[i])] = text;
    }

    Fault fault = Fault::None;
    std::string message;
    const auto before = fuzz::HostFloatState::Capture();
    try {
        calculation.run(fields);
    } catch (const Exception& thrown) {
        fault = Classify(thrown);
        message = thrown.Message();
    } catch (...) {
        fuzz::Fail("a calculation threw something that is no fault of the core", calculation.name);
    }
    const auto after = fuzz::HostFloatState::Capture();
    FUZZ_CHECK(after == before, "before: " + before.Describe() + "; after: " + after.Describe());

    const std::vector<Event>& events = fields.events;
    const std::string about = std::string(calculation.name) + " gave " +
                              x87::CalculationFaultName(fault) + " after" + Describe(events);
    std::size_t reads = 0;
    while (reads < events.size() && !events[reads].write)
        ++reads;
    FUZZ_CHECK(reads <= calculation.reads.size(), about);
    for (std::size_t i = 0; i < reads; ++i)
        FUZZ_CHECK(events[i].control == calculation.reads[i], "read out of order: " + about);

    if (fault == Fault::None) {
        FUZZ_CHECK(reads == calculation.reads.size(), "wrote before its last reading: " + about);
        FUZZ_CHECK(events.size() == reads + 1 && events.back().control == calculation.output,
                   "not one write as its last act: " + about);
    } else {
        FUZZ_CHECK(events.size() == reads, "wrote and failed: " + about);
        FUZZ_CHECK(reads > 0, about);
    }
    if (fault == Fault::Convert) {
        // The fault names the text of the field read last.
        const std::string& text = fields.texts[static_cast<std::size_t>(events.back().control)];
        FUZZ_CHECK(message == "'" + text + "' is not a valid floating point value",
                   "message " + Quoted(message) + ": " + about);
    }

    if (fault == Fault::None) {
        // The written text is that of the number the step gives alone.
        PlainFields plain(fields.texts);
        const Real80 computed = calculation.compute(plain);
        FUZZ_CHECK(events.back().text == FormatResult(computed).View(),
                   about + "; the step alone gives " + fuzz::Bits(computed));
    }

#if defined(STVOR_HAVE_X87)
    PlainFields plain(fields.texts);
    const x87::CalculationOutcome expected = &calculation == &kMarkSpacing
                                                 ? x87::MarkSpacingOnX87(plain)
                                                 : x87::VerticalAngleOnX87(plain);
    FUZZ_CHECK(fault == expected.fault && reads == expected.reads,
               about + "; the x87 steps give " + x87::CalculationFaultName(expected.fault) +
                   " after " + std::to_string(expected.reads) + " readings");
    if (fault == Fault::None) {
        const Real80 computed = calculation.compute(plain);
        FUZZ_CHECK(computed == expected.value, about + ": the step gives " + fuzz::Bits(computed) +
                                                   ", the x87 steps " + fuzz::Bits(expected.value));
    }
#endif
    return 0;
}
