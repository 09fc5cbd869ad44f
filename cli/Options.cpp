/*
 * Turns the arguments into an Options, or throws UsageError. ParseOptions goes through them once,
 * keeping options apart from plain words, and leaves what depends on several arguments (the
 * default delimiter, the command, the counts of operands and columns) until the loop has ended, so
 * these checks hold in whatever order the arguments came. Each option with a restricted value has
 * a helper that converts its text or throws. ChooseDecimalMark works on the finished Options,
 * because which marks are possible depends on the delimiter, on --csv and on whether operands were
 * given.
 */
#include "Options.h"

#include "DisplayText.h"
#include "EnvironmentDecimalMark.h"
#include "MarkRule.h"
#include "ResultDigits.h"
#include <array>

namespace stvor::cli {

namespace {

enum class Option {
    DecimalMark,
    Digits,
    Csv,
    Header,
    Delimiter,
    Columns,
    Encoding,
    Help,
    Version,
    Points,
    Distance,
    Angle
};

struct LongOption {
    std::string_view name;
    Option option;
    // Decides whether ParseOptions takes a value, after "=" or from the next argument. It must be
    // true for an option whose case in the switch there reads *value.
    bool takesValue;
};

// In alphabetical order, as an ambiguous prefix lists them.
constexpr std::array kLongOptions{
    LongOption{"angle", Option::Angle, true},
    LongOption{"columns", Option::Columns, true},
    LongOption{"csv", Option::Csv, false},
    LongOption{"decimal-mark", Option::DecimalMark, true},
    LongOption{"delimiter", Option::Delimiter, true},
    LongOption{"digits", Option::Digits, true},
    LongOption{"distance", Option::Distance, true},
    LongOption{"encoding", Option::Encoding, true},
    LongOption{"header", Option::Header, false},
    LongOption{"help", Option::Help, false},
    LongOption{"points", Option::Points, true},
    LongOption{"version", Option::Version, false},
};

std::string Quoted(std::string_view text) {
    return "'" + DisplayText(text) + "'";
}

// The long option that `name` spells out or begins uniquely.
const LongOption& FindLongOption(std::string_view name, std::string_view arg) {
    // An exact name returns at once, whatever else it begins. Otherwise the prefix matches are
    // counted: "dig" fits only digits and is taken, while "he" fits header and help and is refused
    // with both listed.
    const LongOption* found = nullptr;
    std::string candidates;
    int matches = 0;
    for (const LongOption& option : kLongOptions) {
        if (option.name == name) return option;
        // Every name starts with the empty text, so without the first test "--=5" would be called
        // ambiguous among all options instead of unknown.
        if (!name.empty() && option.name.starts_with(name)) {
            found = &option;
            ++matches;
            candidates += candidates.empty() ? "" : ", ";
            candidates += "--" + std::string(option.name);
        }
    }
    if (matches == 1) return *found;
    if (matches > 1) throw UsageError("option " + Quoted(arg) + " is ambiguous: " + candidates);
    throw UsageError("unknown option " + Quoted(arg));
}

// An argument that begins with "-" is an option only when a letter follows
// (or a second "-"): "-30", "-.5", "-,5" and "-" alone are operands, texts of
// a field like any other.
bool LooksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

ResultForm DigitsValue(std::string_view value) {
    constexpr char kTakes[] = "--digits takes 'all' or a number from 1 to 18";
    if (value == "all") return {ResultForm::Kind::AllDigits, 0};
    int digits = 0;
    // At most two characters go on to the loop, so the sum cannot overflow: "18" gives 1, then 1 *
    // 10 + 8. A leading zero is accepted, "05" being 5, while "0" and "00" fail the range test
    // below.
    if (value.empty() || value.size() > 2) throw UsageError(kTakes + (", not " + Quoted(value)));
    for (char c : value) {
        if (c < '0' || c > '9') throw UsageError(kTakes + (", not " + Quoted(value)));
        digits = digits * 10 + (c - '0');
    }
    if (digits < 1 || digits > kMaxResultDigits) {
        throw UsageError(kTakes + (", not " + Quoted(value)));
    }
    return {ResultForm::Kind::Digits, digits};
}

char DelimiterValue(std::string_view value) {
    // A real tab character or its name, in capitals or small letters only; "Tab" is refused.
    if (value == "\t" || value == "TAB" || value == "tab") return '\t';
    if (value == ";" || value == ",") return value[0];
    throw UsageError("--delimiter takes TAB, ';' or ',', not " + Quoted(value));
}

std::vector<std::string> ColumnsValue(std::string_view value) {
    std::vector<std::string> columns;
    for (;;) {
        const std::size_t comma = value.find(',');
        // Without a further comma the count is npos and the rest of the text is taken. An empty or
        // blank piece is refused, so "1,,3" and "1," both throw.
        columns.emplace_back(value.substr(0, comma));
        if (columns.back().find_first_not_of(' ') == std::string::npos) {
            throw UsageError("--columns takes the operands' columns, numbers from 1 or names, "
                             "separated by ',', not " +
                             Quoted(value));
        }
        if (comma == std::string_view::npos) return columns;
        value.remove_prefix(comma + 1);
    }
}

InputEncoding EncodingValue(std::string_view value) {
    // Has no value until FindEncoding fills it, so it may be returned only after that call has
    // succeeded.
    InputEncoding encoding;
    if (!FindEncoding(value, encoding))
        throw UsageError("--encoding takes utf-8 or windows-1251, not " + Quoted(value));
    return encoding;
}

} // namespace

std::string DelimiterName(char delimiter) {
    if (delimiter == '\t') return "TAB";
    return std::string("'") + delimiter + "'";
}

void CheckMarkBesideDelimiter(std::string_view mark, char delimiter, bool markGiven,
                              const Command* command) {
    // The delimiter is one byte, so a mark of several bytes in UTF-8, such as U+066B, never equals
    // it.
    if (mark != std::string_view(&delimiter, 1)) return;
    throw UsageError("the decimal mark " + Quoted(mark) + (markGiven ? "" : " (the locale's)") +
                         " is also the field delimiter, so a line's numbers would be split: use "
                         "--delimiter ';' or TAB, --decimal-mark, or --csv with quoted fields",
                     command);
}

Options ParseOptions(std::span<const std::string_view> args) {
    Options options;
    std::vector<std::string_view> words; // the command and its operands
    bool optionsEnded = false;
    for (std::size_t next = 0; next < args.size(); ++next) {
        const std::string_view arg = args[next];
        if (optionsEnded || !LooksLikeOption(arg)) {
            words.push_back(arg);
            continue;
        }
        // Only the first "--" is dropped. From then on each argument is a word, a second "--"
        // included.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            if (arg == "-h") {
                options.action = Options::Action::Help;
                return options;
            }
            throw UsageError("unknown option " + Quoted(arg));
        }
        const std::size_t equals = arg.find('=');
        // The length leaves out the two dashes: in "--digits=5" the "=" is at 8, so six characters
        // from position 2 give "digits", and the value starts at 9.
        const std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
        const LongOption& option = FindLongOption(name, arg.substr(0, equals));
        std::optional<std::string_view> value;
        if (equals != arg.npos) {
            if (!option.takesValue) {
                throw UsageError("option '--" + std::string(option.name) + "' takes no value");
            }
            value = arg.substr(equals + 1);
        } else if (option.takesValue) {
            if (next + 1 == args.size()) {
                throw UsageError("option '--" + std::string(option.name) + "' needs a value");
            }
            // The next argument is taken whatever it looks like, so "--decimal-mark --csv" makes
            // "--csv" the mark's text and does not turn CSV on.
            value = args[++next];
        }
        // A repeated option overwrites its earlier value. Help and Version return at once: later
        // arguments are not looked at, and options.command stays null.
        switch (option.option) {
        case Option::Help: options.action = Options::Action::Help; return options;
        case Option::Version: options.action = Options::Action::Version; return options;
        case Option::Csv: options.csv = true; break;
        case Option::Header: options.header = true; break;
        case Option::DecimalMark: options.mark = std::string(*value); break;
        case Option::Digits: options.form = DigitsValue(*value); break;
        case Option::Columns: options.columns = ColumnsValue(*value); break;
        case Option::Encoding: options.encoding = EncodingValue(*value); break;
        case Option::Points: options.track.points = std::string(*value); break;
        case Option::Distance: options.track.distance = std::string(*value); break;
        case Option::Angle: options.track.angle = std::string(*value); break;
        case Option::Delimiter:
            options.delimiter = DelimiterValue(*value);
            options.delimiterGiven = true;
            break;
        }
    }
    // Waits for the end of the loop because --delimiter may come before or after --csv, and a
    // delimiter given must win over the comma.
    if (!options.delimiterGiven && options.csv) options.delimiter = ',';
    if (words.empty()) throw UsageError("no command given");
    options.command = FindCommand(words[0]);
    if (!options.command) throw UsageError("unknown command " + Quoted(words[0]));
    // The operands are views into the texts behind `args`, which must outlive the Options.
    options.operands.assign(words.begin() + 1, words.end());
    const Command& command = *options.command;
    if (const std::string problem = TrackOptionsProblem(options.track, command); !problem.empty())
        throw UsageError(problem, &command);
    // No operands at all is no error, whatever the command takes: the run is then a batch, whose
    // operands come from its lines.
    if (!options.operands.empty() && options.operands.size() != command.operandCount) {
        throw UsageError(std::string(command.name) + " takes " +
                             std::to_string(command.operandCount) + " operand" +
                             (command.operandCount == 1 ? "" : "s") + ", not " +
                             std::to_string(options.operands.size()),
                         &command);
    }
    if (!options.columns.empty()) {
        if (options.columns.size() != command.operandCount) {
            throw UsageError("--columns names " + std::to_string(options.columns.size()) +
                                 " column" + (options.columns.size() == 1 ? "" : "s") + ", " +
                                 std::string(command.name) + " takes " +
                                 std::to_string(command.operandCount) + " operand" +
                                 (command.operandCount == 1 ? "" : "s"),
                             &command);
        }
        for (const std::string& column : options.columns) {
            // A column written in digits alone passes as a number; any other text, such as
            // "width", is a name and needs --header.
            if (column.find_first_not_of("0123456789") != std::string::npos && !options.header)
                throw UsageError("--columns names a column (" + Quoted(column) +
                                     ") that only a header can give: add --header",
                                 &command);
        }
        if (!options.operands.empty())
            throw UsageError("--columns serves a batch, not operands given", &command);
    }
    return options;
}

std::string ChooseDecimalMark(const Options& options) {
    // Lines split at the delimiter without quoting cannot hold it in a number.
    const std::string_view delimiter =
        options.csv ? std::string_view() : std::string_view(&options.delimiter, 1);
    // The locale's mark is compared with the delimiter only for a batch of plain lines whose
    // command takes more than a whole line as its operand. That test reads options.command, so it
    // must not be null: call this only when the action is Run.
    if (!options.mark) {
        std::string mark = EnvironmentDecimalMark();
        // Never another mark in its place, which would read "10,5" as 105.
        if (!options.csv && options.operands.empty() && !options.command->wholeLineOperand)
            CheckMarkBesideDelimiter(mark, options.delimiter, false, options.command);
        return mark;
    }
    const std::string_view refusal = MarkRefusal(*options.mark, delimiter);
    if (refusal.empty()) return *options.mark;
    // The other refusals are worded to follow "it is"; this one is not, so it gets a message of
    // its own.
    if (refusal == kNotOneCharacter) {
        throw UsageError("--decimal-mark takes exactly one character (in UTF-8), not " +
                         Quoted(*options.mark));
    }
    throw UsageError("--decimal-mark cannot be " + Quoted(*options.mark) + ": it is " +
                     std::string(refusal));
}

} // namespace stvor::cli
