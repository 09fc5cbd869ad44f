// The subcommands of stvor-cli: what each takes and how it turns its operand
// texts into one result text. The window's calculations come from the core's
// table (Calculations.h); the command line's own commands are rows of
// Commands.cpp.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace stvor {
struct Calculation;
}

namespace stvor::cli {

// An operand that the command itself cannot take (not a fault of the core):
// a usage error on the command line, an error line in a batch.
class OperandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a result is written: as the window shows it, with every digit the
// core computes (FormatAllDigits), or with a chosen number of digits
// (ResultDigits.h).
struct ResultForm {
    enum class Kind { Shown, AllDigits, Digits };
    Kind kind = Kind::Shown;
    int digits = 0; // for Kind::Digits, 1 to kMaxResultDigits
};

struct Command;

// Replaces `result` with the result text of `operands` (one per operand of
// `command`), in `form` where the result is a number. Throws stvor::Exception
// for a fault of the core, OperandError for an operand the command cannot
// take.
using RunCommand = void (*)(const Command& command, std::span<const std::string_view> operands,
                            ResultForm form, std::string& result);

struct Command {
    std::string_view name;
    // The operands' names, lower case, one word each ("range", "angle"): the
    // columns of a CSV table; upper case in the usage.
    std::vector<std::string_view> operands;
    std::size_t operandCount;
    std::string operandNames; // as the usage shows them, "RANGE ANGLE DEVIATION"
    // In a batch the whole line is the one operand, TABs included, as a field
    // would hold it; otherwise TABs separate the operands.
    bool wholeLineOperand;
    RunCommand run;
    // The window's calculation that the command runs, or null.
    const stvor::Calculation* calculation = nullptr;
    // The columns of a result, as the CSV header names them. A result of
    // several columns has them separated by TAB in a CSV table (by the
    // delimiter otherwise), and one of several rows has them ended by '\n'.
    std::string_view resultColumns = "result";
};

// Every command: the window's calculations in the order of its buttons, then
// the command line's own.
std::span<const Command> Commands();

// The command of that name, or null.
const Command* FindCommand(std::string_view name);

} // namespace stvor::cli
