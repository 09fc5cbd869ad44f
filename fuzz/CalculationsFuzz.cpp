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
// setting and flags stay as they were. On x86 hosts the same
// steps run on the x87 unit, and the fault, where the calculation stopped and
// the written text must agree.
#include "Constants.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FormatResult.h"
#include "FuzzCheck.h"
#include "HostFloatState.h"
#include "MarkSpacing.h"
#include "ReadNumber.h"
#include "VerticalAngle.h"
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
    std::vector<Control> inputs; // the fields it takes, in field order
    std::vector<Control> reads;  // every reading, in step order
    Control output;
    std::vector<const char*> textsAtStart;
};

const Calculation kMarkSpacing{
    "MarkSpacing",
    MarkSpacing,
    {Control::Edit1, Control::Edit2, Control::Edit3},
    {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit1},
    Control::Edit8,
    {"30", "3", "100"},
};

// Edit8 holds "Edit8" at start; a number there lets the arithmetic run.
const Calculation kVerticalAngle{
    "VerticalAngle",
    VerticalAngle,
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

enum class Fault { None, Convert, ZeroDivide, InvalidOp, Overflow };

const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::None: return "none";
    case Fault::Convert: return "EConvertError";
    case Fault::ZeroDivide: return "EZeroDivide";
    case Fault::InvalidOp: return "EInvalidOp";
    case Fault::Overflow: return "EOverflow";
    }
    return "?";
}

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

#if defined(STVOR_HAVE_X87)

// Where the steps on the x87 unit stop, and what they write.
struct Expected {
    std::size_t reads = 0;
    Fault fault = Fault::None;
    Real80 result;
};

struct Stop {
    Fault fault;
};

// The steps of both calculations, each field read through the core's
// ReadNumber and each operation done once by the unit under the setting of
// the calculations: invalid operation, division by zero and overflow stop.
class X87Steps {
public:
    explicit X87Steps(const RecordingFields& fields) : fields_(fields) {}
    std::size_t reads = 0;

    Real80 Read(Control control) {
        ++reads;
        try {
            return ReadNumber(fields_.texts[static_cast<std::size_t>(control)]);
        } catch (const EConvertError&) {
            throw Stop{Fault::Convert};
        }
    }
    static Real80 Do(x87::Operation operation, Real80 a, Real80 b) {
        const x87::Outcome outcome = x87::Arithmetic(operation, a, b);
        if (outcome.flags & kInvalid) throw Stop{Fault::InvalidOp};
        if (outcome.flags & kZeroDivide) throw Stop{Fault::ZeroDivide};
        if (outcome.flags & kOverflow) throw Stop{Fault::Overflow};
        return outcome.value;
    }

private:
    const RecordingFields& fields_;
};

using Op = x87::Operation;

Real80 MarkSpacingSteps(X87Steps& s) {
    const Real80 range = s.Read(Control::Edit1);
    const Real80 squared = X87Steps::Do(Op::Mul, range, range);
    const Real80 angle = s.Read(Control::Edit2);
    const Real80 perAngle = X87Steps::Do(Op::Div, kArcMinutesPerMil, angle);
    const Real80 deviation = s.Read(Control::Edit3);
    const Real80 lateral = X87Steps::Do(Op::Mul, deviation, perAngle);
    const Real80 rangeAgain = s.Read(Control::Edit1);
    return X87Steps::Do(Op::Div, squared, X87Steps::Do(Op::Sub, lateral, rangeAgain));
}

Real80 VerticalAngleSteps(X87Steps& s) {
    const Real80 rear = s.Read(Control::Edit4);
    const Real80 eye = s.Read(Control::Edit5);
    const Real80 rearRise = X87Steps::Do(Op::Sub, rear, eye);
    const Real80 distance = s.Read(Control::Edit6);
    const Real80 spacing = s.Read(Control::Edit8);
    const Real80 rearSlope =
        X87Steps::Do(Op::Div, rearRise, X87Steps::Do(Op::Add, spacing, distance));
    const Real80 front = s.Read(Control::Edit7);
    const Real80 eyeAgain = s.Read(Control::Edit5);
    const Real80 frontRise = X87Steps::Do(Op::Sub, front, eyeAgain);
    const Real80 distanceAgain = s.Read(Control::Edit6);
    const Real80 slopes =
        X87Steps::Do(Op::Sub, rearSlope, X87Steps::Do(Op::Div, frontRise, distanceAgain));
    const Real80 spacingAgain = s.Read(Control::Edit8);
    const Real80 corrected =
        X87Steps::Do(Op::Sub, slopes, X87Steps::Do(Op::Mul, spacingAgain, kSpacingCorrection));
    return X87Steps::Do(Op::Mul, corrected, kArcMinutesPerMil);
}

Expected RunOnX87(const Calculation& calculation, const RecordingFields& fields) {
    X87Steps steps(fields);
    Expected expected;
    try {
        expected.result =
            &calculation == &kMarkSpacing ? MarkSpacingSteps(steps) : VerticalAngleSteps(steps);
    } catch (const Stop& stop) {
        expected.fault = stop.fault;
    }
    expected.reads = steps.reads;
    return expected;
}

#endif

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
    const std::string about =
        std::string(calculation.name) + " gave " + FaultName(fault) + " after" + Describe(events);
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

#if defined(STVOR_HAVE_X87)
    const Expected expected = RunOnX87(calculation, fields);
    FUZZ_CHECK(fault == expected.fault && reads == expected.reads,
               about + "; the x87 steps give " + FaultName(expected.fault) + " after " +
                   std::to_string(expected.reads) + " readings");
    if (fault == Fault::None) {
        const std::string text(FormatResult(expected.result).View());
        FUZZ_CHECK(events.back().text == text, about + "; the x87 steps give " +
                                                   fuzz::Bits(expected.result) + ", " +
                                                   Quoted(text));
    }
#endif
    return 0;
}
