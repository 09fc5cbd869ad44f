#include "Commands.h"

#include "Calculations.h"
#include "FormatResult.h"
#include "HexBits.h"
#include "OperandFields.h"
#include "ReadNumber.h"
#include "ResultDigits.h"
#include "TrackCommands.h"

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

// Runs the command's calculation on fields that hold the operands, in the
// order of its inputs, and makes the text of its result: as the window's
// calculation would write it, or in the form asked for.
void RunCalculation(const Command& command, std::span<const std::string_view> operands,
                    ResultForm form, std::string& result) {
    // One set of fields for every case of a batch: each case sets all the
    // inputs it reads, and the texts keep their storage from case to case.
    // One set per thread, for a batch answered in pieces side by side.
    static thread_local OperandFields fields;
    const std::span<const Operand> inputs = command.calculation->inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        fields.Set(inputs[i].control, operands[i]);
    WriteResult(command.calculation->compute(fields), form, result);
}

// The bits of a number are all there is to it: no other form.
void RunRead(const Command&, std::span<const std::string_view> operands, ResultForm,
             std::string& result) {
    const Real80 value = ReadNumber(operands[0]);
    result.clear();
    AppendHexBits(result, value);
}

void RunFormat(const Command&, std::span<const std::string_view> operands, ResultForm form,
               std::string& result) {
    const auto value = ParseHexBits(operands[0]);
    if (!value) {
        throw OperandError("'" + std::string(operands[0]) + "' is not 20 hexadecimal digits");
    }
    WriteResult(*value, form, result);
}

// The command line's own commands, beside the window's calculations: a new
// one is a row here and its run function.
struct OwnCommand {
    std::string_view name;
    std::string_view operands; // their names, separated by blanks
    bool wholeLineOperand;
    RunCommand run;
    std::string_view resultColumns = "result";
};

constexpr OwnCommand kOwnCommands[] = {
    {"read", "text", true, RunRead},
    {"format", "hex20", false, RunFormat},
    {"track", "range angle deviation rear eye front spacing", false,
     [](const Command&, std::span<const std::string_view> operands, ResultForm form,
        std::string& result) { RunTrack(operands, form, result); },
     "distance half-width vertical-angle within"},
    {"rear-height", "eye front spacing distance", false,
     [](const Command&, std::span<const std::string_view> operands, ResultForm form,
        std::string& result) { RunRearHeight(operands, form, result); }},
};

std::string UsageNames(const std::vector<std::string_view>& operands) {
    std::string names;
    for (std::string_view operand : operands) {
        if (!names.empty()) names += ' ';
        for (char c : operand)
            names += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return names;
}

std::vector<Command> MakeCommands() {
    std::vector<Command> commands;
    for (const Calculation& calculation : Calculations()) {
        Command command{calculation.name, {}, 0, {}, false, RunCalculation, &calculation};
        for (const Operand& input : calculation.inputs)
            command.operands.push_back(input.role);
        commands.push_back(std::move(command));
    }
    for (const OwnCommand& own : kOwnCommands) {
        Command command{own.name, {}, 0, {}, own.wholeLineOperand, own.run};
        command.resultColumns = own.resultColumns;
        for (std::string_view names = own.operands; !names.empty();) {
            const std::size_t blank = names.find(' ');
            command.operands.push_back(names.substr(0, blank));
            names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
        }
        commands.push_back(std::move(command));
    }
    for (Command& command : commands) {
        command.operandCount = command.operands.size();
        command.operandNames = UsageNames(command.operands);
    }
    return commands;
}

} // namespace

std::span<const Command> Commands() {
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

const Command* FindCommand(std::string_view name) {
    for (const Command& command : Commands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

} // namespace stvor::cli
