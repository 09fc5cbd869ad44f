// The subcommands of stvor-cli: what each takes and how it turns its operand
// texts into one result text.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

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

struct Command {
    std::string_view name;
    std::size_t operandCount;
    std::string_view operandNames; // as the usage shows them, "RANGE ANGLE DEVIATION"
    // In a batch the whole line is the one operand, TABs included, as a field
    // would hold it; otherwise TABs separate the operands.
    bool wholeLineOperand;
    // Replaces `result` with the result text of `operands` (operandCount of
    // them), in `form` where the result is a number. Throws stvor::Exception
    // for a fault of the core, OperandError for an operand the command cannot
    // take.
    void (*run)(std::span<const std::string_view> operands, ResultForm form, std::string& result);
    // The columns of a result, as the CSV header names them. A result of
    // several columns has them separated by TAB in a CSV table (by the
    // delimiter otherwise), and one of several rows has them ended by '\n'.
    std::string_view resultColumns = "result";
};

// The command of that name, or null.
const Command* FindCommand(std::string_view name);

} // namespace stvor::cli
