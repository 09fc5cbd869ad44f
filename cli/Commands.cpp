#include "Commands.h"

#include "FormatResult.h"
#include "HexBits.h"
#include "MarkSpacing.h"
#include "OperandFields.h"
#include "ReadNumber.h"
#include "ResultDigits.h"
#include "TrackCommands.h"
#include "VerticalAngle.h"
#include <array>

namespace stvor::cli {

namespace {

// The text of a result in `form`.
void WriteResult(Real80 value, ResultForm form, std::string& result) {
    switch (form.kind) {
    case ResultForm::Kind::Shown: result = FormatResult(value).View(); return;
    case ResultForm::Kind::AllDigits: result = FormatAllDigits(value).View(); return;
    case ResultForm::Kind::Digits: FormatWithDigits(value, form.digits, result); return;
    }
}

// Runs `compute` on fields that hold the operands, in the order of `inputs`,
// and makes the text of its result: as the window's calculation would write
// it, or with all its digits.
template <std::size_t N>
void RunCalculation(Real80 (*compute)(FieldAccess&), const std::array<Control, N>& inputs,
                    std::span<const std::string_view> operands, ResultForm form,
                    std::string& result) {
    // One set of fields for every case of a batch: each case sets all the
    // inputs it reads, and the texts keep their storage from case to case.
    static OperandFields fields;
    for (std::size_t i = 0; i < N; ++i)
        fields.Set(inputs[i], operands[i]);
    WriteResult(compute(fields), form, result);
}

void RunSpacing(std::span<const std::string_view> operands, ResultForm form, std::string& result) {
    static constexpr std::array kInputs{Control::Edit1, Control::Edit2, Control::Edit3};
    RunCalculation(ComputeMarkSpacing, kInputs, operands, form, result);
}

void RunAngle(std::span<const std::string_view> operands, ResultForm form, std::string& result) {
    static constexpr std::array kInputs{Control::Edit4, Control::Edit5, Control::Edit6,
                                        Control::Edit7, Control::Edit8};
    RunCalculation(ComputeVerticalAngle, kInputs, operands, form, result);
}

// The bits of a number are all there is to it: no other form.
void RunRead(std::span<const std::string_view> operands, ResultForm, std::string& result) {
    const Real80 value = ReadNumber(operands[0]);
    result.clear();
    AppendHexBits(result, value);
}

void RunFormat(std::span<const std::string_view> operands, ResultForm form, std::string& result) {
    const auto value = ParseHexBits(operands[0]);
    if (!value) {
        throw OperandError("'" + std::string(operands[0]) + "' is not 20 hexadecimal digits");
    }
    WriteResult(*value, form, result);
}

constexpr std::array kCommands{
    Command{"spacing", 3, "RANGE ANGLE DEVIATION", false, RunSpacing},
    Command{"angle", 5, "REAR EYE DISTANCE FRONT SPACING", false, RunAngle},
    Command{"read", 1, "TEXT", true, RunRead},
    Command{"format", 1, "HEX20", false, RunFormat},
    Command{"track", 7, "RANGE ANGLE DEVIATION REAR EYE FRONT SPACING", false, RunTrack,
            "distance half-width vertical-angle within"},
    Command{"rear-height", 4, "EYE FRONT SPACING DISTANCE", false, RunRearHeight},
};

} // namespace

const Command* FindCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

} // namespace stvor::cli
