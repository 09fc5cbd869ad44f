// Every calculation of the core's table on arbitrary field texts, through a
// FieldAccess that records every read and write. The first byte chooses the
// calculation, the first of the table whose name begins with that letter in
// either case ('s' the mark spacing, 'a' the vertical angle; a letter that
// begins no name, the first row), and the decimal mark (a comma for a
// capital or other byte with bit 0x20 clear, else a full stop); the rest,
// split at zero bytes (which no edit field can hold), gives the texts of the
// calculation's inputs in the row's order, the texts at start standing in
// for those left out.
//
// A calculation reads its input fields in the order of its steps and no
// other field, and then either writes its result control once, as its last
// act, or throws one of the four faults and writes nothing; the host's
// floating-point setting and flags stay as they were; the text written is
// that of the number the row's compute step gives for the same texts. On x86
// hosts the same steps run on the x87 unit, and the fault, where the
// calculation stopped and the number's bits must agree.
#include "Calculations.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FormatResult.h"
#include "FuzzCheck.h"
#include "HostFloatState.h"
#include "ReadNumber.h"
#include "X87Calculations.h"
#include "X87Reference.h"
#include <array>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

using namespace stvor;
using stvor::fuzz::Quoted;

namespace {

// The fields' texts at start, from which a field left out of the input keeps
// its text; Edit8 holds "Edit8" in the window, but a number here lets the
// arithmetic of a calculation that reads it run.
std::array<std::string, kControlCount> TextsAtStart() {
    std::array<std::string, kControlCount> texts;
    texts.fill("0");
    const std::pair<Control, const char*> atStart[] = {
        {Control::Edit1, "30"}, {Control::Edit2, "3"},  {Control::Edit3, "100"},
        {Control::Edit4, "50"}, {Control::Edit5, "20"}, {Control::Edit6, "30"},
        {Control::Edit7, "20"}, {Control::Edit8, "10"},
    };
    for (const auto& [control, text] : atStart)
        texts[ControlIndex(control)] = text;
    return texts;
}

const Calculation& Chosen(uint8_t byte) {
    const auto rows = Calculations();
    for (const Calculation& row : rows)
        if (!row.name.empty() && (row.name[0] | 0x20) == (byte | 0x20)) return row;
    return rows.front();
}

struct Event {
    bool write;
    Control control;
    std::string text; // what was written
};

class RecordingFields : public FieldAccess {
public:
    std::array<std::string, kControlCount> texts;
    std::vector<Event> events;

    std::string ReadField(Control control) override {
        events.push_back({false, control, {}});
        return texts[ControlIndex(control)];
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
    explicit PlainFields(const std::array<std::string, kControlCount>& texts) : texts_(texts) {}
    std::string ReadField(Control control) override { return texts_[ControlIndex(control)]; }
    void WriteField(Control, std::string_view) override {
        fuzz::Fail("the calculation's step wrote a field");
    }

private:
    const std::array<std::string, kControlCount>& texts_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::SetCurrentInput(data, size);
    const Calculation& calculation = Chosen(data[0]);
    const char mark = (data[0] & 0x20) != 0 ? '.' : ',';
    SetDecimalMark(mark);
    const std::span<const Control> readings = x87::ReadingOrder(calculation.name);
    FUZZ_CHECK(!readings.empty(), "no reading order for " + std::string(calculation.name));

    RecordingFields fields;
    fields.texts = TextsAtStart();
    fields.texts[ControlIndex(Control::Edit8)] = "Edit8";
    const std::array<std::string, kControlCount> atStart = TextsAtStart();
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    for (const Operand& input : calculation.inputs) {
        std::string text = atStart[ControlIndex(input.control)];
        if (start <= rest.size()) {
            const std::size_t end = std::min(rest.find('\0', start), rest.size());
            text = std::string(rest.substr(start, end - start));
            start = end + 1;
        }
        fields.texts[ControlIndex(input.control)] = text;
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
    FUZZ_CHECK(reads <= readings.size(), about);
    for (std::size_t i = 0; i < reads; ++i)
        FUZZ_CHECK(events[i].control == readings[i], "read out of order: " + about);

    if (fault == Fault::None) {
        FUZZ_CHECK(reads == readings.size(), "wrote before its last reading: " + about);
        FUZZ_CHECK(events.size() == reads + 1 && events.back().control == calculation.result,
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
    const x87::CalculationOnX87 steps = x87::StepsOnX87(calculation.name);
    FUZZ_CHECK(steps != nullptr, "no x87 steps for " + std::string(calculation.name));
    const x87::CalculationOutcome expected = steps(plain);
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
