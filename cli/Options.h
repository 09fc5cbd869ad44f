// The command line of stvor-cli, read as GNU tools read theirs: options
// anywhere before "--", long options by any unique prefix, "--opt=value"
// beside "--opt value", and an argument such as "-30" taken as an operand.
#pragma once

#include "Commands.h"
#include "InputEncoding.h"
#include "TrackCommands.h"
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

// A call that cannot be run: what is wrong, and the command it concerns
// (for its own usage lines) when one was named.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& problem, const Command* command = nullptr)
        : std::runtime_error(problem), command_(command) {}
    const Command* CommandConcerned() const { return command_; }

private:
    const Command* command_;
};

struct Options {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    std::optional<std::string> mark; // --decimal-mark, as given
    ResultForm form;
    bool csv = false;
    bool header = false;
    char delimiter = '\t'; // ',' with --csv unless --delimiter says otherwise
    bool delimiterGiven = false;
    // --columns: the operands' columns, by number from 1 or by name.
    std::vector<std::string> columns;
    InputEncoding encoding = InputEncoding::Utf8; // --encoding
    const Command* command = nullptr;             // null when none was named
    std::vector<std::string_view> operands;
    TrackOptions track; // --points, --distance, --angle
};

// Reads `args` (without the program's name). A --help or --version stops the
// reading there. Throws UsageError for an unknown or ambiguous option, a
// missing or wrong value, an unknown command or a wrong number of operands.
Options ParseOptions(std::span<const std::string_view> args);

// The decimal mark of a run: --decimal-mark, checked by MarkRule.h, or the
// locale's. Throws UsageError for a mark refused, and for a batch of plain
// lines whose delimiter the mark is: such a line cannot hold the number.
std::string ChooseDecimalMark(const Options& options);

// Throws UsageError when plain lines split at `delimiter` would split the
// numbers written with `mark`; `markGiven`: the mark is --decimal-mark's,
// not the locale's.
void CheckMarkBesideDelimiter(std::string_view mark, char delimiter, bool markGiven,
                              const Command* command);

// The delimiter's name in messages: "TAB", "';'".
std::string DelimiterName(char delimiter);

} // namespace stvor::cli
