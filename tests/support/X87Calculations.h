// Both calculations once more, step by step on the host's x87 unit: the same
// readings in the same order, each arithmetic step one x87 instruction
// rounded once under 64-bit precision and rounding to nearest, and a step
// that raises invalid operation, division by zero or overflow stopping the
// calculation with that fault, as the trapping control word would. The
// constants 3.44 and 0.063 are read here from their digits on the unit, as a
// field's text would be, not taken from the core.
//
// A field's text is read through the core's ReadNumber, which has a
// comparison of its own against the unit; what these steps check is the
// arithmetic between the readings, and where a fault stops it.
#pragma once

#include "Faults.h"
#include "FieldAccess.h"
#include "ReadNumber.h"
#include "Real80.h"
#include "X87Reference.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace stvor::x87 {

enum class CalculationFault { None, Convert, ZeroDivide, InvalidOp, Overflow };

inline const char* CalculationFaultName(CalculationFault fault) {
    switch (fault) {
    case CalculationFault::None: return "none";
    case CalculationFault::Convert: return "EConvertError";
    case CalculationFault::ZeroDivide: return "EZeroDivide";
    case CalculationFault::InvalidOp: return "EInvalidOp";
    case CalculationFault::Overflow: return "EOverflow";
    }
    return "?";
}

struct CalculationOutcome {
    CalculationFault fault = CalculationFault::None;
    std::size_t reads = 0; // fields read, the one that failed to convert included
    Real80 value;          // the result, when there is no fault
};

// The fields that the calculation of the core's table named `name` reads, in
// the order of its steps, every reading counted (the steps below read them
// so); empty for a name this reference does not know. Stated apart from the
// steps, so that hosts without an x87 unit check the order too.
inline std::span<const Control> ReadingOrder(std::string_view name) {
    static constexpr Control kSpacing[] = {Control::Edit1, Control::Edit2, Control::Edit3,
                                           Control::Edit1};
    static constexpr Control kAngle[] = {Control::Edit4, Control::Edit5, Control::Edit6,
                                         Control::Edit8, Control::Edit7, Control::Edit5,
                                         Control::Edit6, Control::Edit8};
    if (name == "spacing") return kSpacing;
    if (name == "angle") return kAngle;
    return {};
}

} // namespace stvor::x87

#if defined(STVOR_HAVE_X87)

namespace stvor::x87 {

namespace calculation_steps {

struct Stop {
    CalculationFault fault;
};

// One arithmetic step; the trapped conditions in the order the fault classes
// take precedence.
inline Real80 Step(Operation operation, Real80 a, Real80 b) {
    const Outcome outcome = Arithmetic(operation, a, b);
    if (outcome.flags & kInvalid) throw Stop{CalculationFault::InvalidOp};
    if (outcome.flags & kZeroDivide) throw Stop{CalculationFault::ZeroDivide};
    if (outcome.flags & kOverflow) throw Stop{CalculationFault::Overflow};
    return outcome.value;
}

// A plain decimal ("3.44") read by the number rules: each digit as ten times
// the value so far plus the digit, then one division by ten to the power of
// the digits after the point (at most 18 of them, an exact power).
inline Real80 ReadConstant(std::string_view text) {
    Real80 accumulator;
    int fraction = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        accumulator = Step(Operation::Mul, accumulator, x87::FromInt64(10));
        accumulator = Step(Operation::Add, accumulator, x87::FromInt64(c - '0'));
        fraction += afterPoint ? 1 : 0;
    }
    int64_t power = 1;
    for (int i = 0; i < fraction; ++i)
        power *= 10;
    return fraction == 0 ? accumulator : Step(Operation::Div, accumulator, x87::FromInt64(power));
}

class Fields {
public:
    explicit Fields(FieldAccess& fields) : fields_(fields) {}
    std::size_t reads = 0;

    Real80 Read(Control control) {
        ++reads;
        try {
            return ReadNumber(fields_.ReadField(control));
        } catch (const EConvertError&) {
            throw Stop{CalculationFault::Convert};
        }
    }

private:
    FieldAccess& fields_;
};

template <class Steps> CalculationOutcome Run(FieldAccess& access, Steps steps) {
    Fields fields(access);
    CalculationOutcome outcome;
    try {
        outcome.value = steps(fields);
    } catch (const Stop& stop) {
        outcome.fault = stop.fault;
    }
    outcome.reads = fields.reads;
    return outcome;
}

} // namespace calculation_steps

// d = D * D / (p * (3.44 / alpha) - D).
inline CalculationOutcome MarkSpacingOnX87(FieldAccess& access) {
    using namespace calculation_steps;
    return Run(access, [](Fields& f) {
        const Real80 arcMinutesPerMil = ReadConstant("3.44");
        const Real80 range = f.Read(Control::Edit1);
        const Real80 square = Step(Operation::Mul, range, range);
        const Real80 angle = f.Read(Control::Edit2);
        const Real80 perAngle = Step(Operation::Div, arcMinutesPerMil, angle);
        const Real80 deviation = f.Read(Control::Edit3);
        const Real80 lateral = Step(Operation::Mul, deviation, perAngle);
        const Real80 rangeAgain = f.Read(Control::Edit1);
        const Real80 divisor = Step(Operation::Sub, lateral, rangeAgain);
        return Step(Operation::Div, square, divisor);
    });
}

// beta = ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44.
inline CalculationOutcome VerticalAngleOnX87(FieldAccess& access) {
    using namespace calculation_steps;
    return Run(access, [](Fields& f) {
        const Real80 arcMinutesPerMil = ReadConstant("3.44");
        const Real80 spacingCorrection = ReadConstant("0.063");
        const Real80 rear = f.Read(Control::Edit4);
        const Real80 eye = f.Read(Control::Edit5);
        const Real80 rearRise = Step(Operation::Sub, rear, eye);
        const Real80 distance = f.Read(Control::Edit6);
        const Real80 spacing = f.Read(Control::Edit8);
        const Real80 across = Step(Operation::Add, spacing, distance);
        const Real80 rearSlope = Step(Operation::Div, rearRise, across);
        const Real80 front = f.Read(Control::Edit7);
        const Real80 eyeAgain = f.Read(Control::Edit5);
        const Real80 frontRise = Step(Operation::Sub, front, eyeAgain);
        const Real80 distanceAgain = f.Read(Control::Edit6);
        const Real80 frontSlope = Step(Operation::Div, frontRise, distanceAgain);
        const Real80 slopes = Step(Operation::Sub, rearSlope, frontSlope);
        const Real80 spacingAgain = f.Read(Control::Edit8);
        const Real80 correction = Step(Operation::Mul, spacingAgain, spacingCorrection);
        const Real80 corrected = Step(Operation::Sub, slopes, correction);
        return Step(Operation::Mul, corrected, arcMinutesPerMil);
    });
}

using CalculationOnX87 = CalculationOutcome (*)(FieldAccess&);

// The steps of the calculation of the core's table named `name`, or nullptr.
inline CalculationOnX87 StepsOnX87(std::string_view name) {
    if (name == "spacing") return MarkSpacingOnX87;
    if (name == "angle") return VerticalAngleOnX87;
    return nullptr;
}

} // namespace stvor::x87

#endif
