// stvor-cli: the calculation core from the command line, one case from the
// operands or a batch of cases from standard input.
#include "Batch.h"
#include "Commands.h"
#include "Csv.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "LocaleMark.h"
#include "Usage.h"
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFault = 1;
constexpr int kUsageError = 2;

// Every byte written must arrive: a full disk is no success.
int FinishOutput(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("stvor-cli: cannot write the output\n", stderr);
        return kFault;
    }
    return status;
}

int RunSingle(const Command& command, ResultForm form, std::span<const std::string_view> operands) {
    std::string result;
    std::string message;
    try {
        command.run(operands, form, result);
    } catch (const stvor::Exception& fault) {
        message = stvor::WithFullStop(fault.Message());
        message += '\n';
        std::fwrite(message.data(), 1, message.size(), stderr);
        return kFault;
    } catch (const OperandError& error) {
        WriteUsageError(stderr, error.what(), &command);
        return kUsageError;
    }
    result += '\n';
    std::fwrite(result.data(), 1, result.size(), stdout);
    return FinishOutput(kSuccess);
}

// The value of --decimal-mark: any one character, in UTF-8 as the operands
// are. False, with the usage error written, for anything else.
bool TakeDecimalMark(std::string_view value, std::optional<std::string>& mark) {
    if (OneUtf8CharacterLength(value) == 0) {
        WriteUsageError(stderr, "--decimal-mark takes exactly one character (in UTF-8), not '" +
                                    std::string(value) + "'");
        return false;
    }
    mark = value;
    return true;
}

// The value of option `name` in `args[next]`: after "=" in the same argument,
// or the next argument (then `next` moves on to it). None when missing.
std::optional<std::string_view> OptionValue(std::span<char* const> args, std::size_t& next,
                                            std::string_view name) {
    const std::string_view arg = args[next];
    if (arg.size() > name.size() && arg[name.size()] == '=') return arg.substr(name.size() + 1);
    if (next + 1 == args.size()) return std::nullopt;
    return args[++next];
}

// Whether `arg` is option `name`, alone or as "name=value".
bool IsOption(std::string_view arg, std::string_view name) {
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

int Run(std::span<char* const> args) {
    std::optional<std::string> mark;
    ResultForm form = ResultForm::Shown;
    bool csv = false;
    std::size_t next = 1;
    for (; next < args.size(); ++next) {
        const std::string_view arg = args[next];
        if (arg == "--help" || arg == "-h") {
            WriteHelp(stdout);
            return FinishOutput(kSuccess);
        }
        if (arg == "--version") {
            std::fputs("stvor-cli " STVOR_VERSION "\n", stdout);
            return FinishOutput(kSuccess);
        }
        if (IsOption(arg, "--decimal-mark")) {
            const auto value = OptionValue(args, next, "--decimal-mark");
            if (!value) {
                WriteUsageError(stderr, "--decimal-mark needs a character");
                return kUsageError;
            }
            if (!TakeDecimalMark(*value, mark)) return kUsageError;
            continue;
        }
        if (IsOption(arg, "--digits")) {
            const auto value = OptionValue(args, next, "--digits");
            if (value != "all") {
                WriteUsageError(
                    stderr, "--digits takes 'all'" +
                                (value ? ", not '" + std::string(*value) + "'" : std::string()));
                return kUsageError;
            }
            form = ResultForm::AllDigits;
            continue;
        }
        if (arg == "--csv") {
            csv = true;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            WriteUsageError(stderr, "unknown option '" + std::string(arg) + "'");
            return kUsageError;
        }
        break;
    }
    if (next == args.size()) {
        WriteUsageError(stderr, "no command given");
        return kUsageError;
    }
    const Command* command = FindCommand(args[next]);
    if (!command) {
        WriteUsageError(stderr, "unknown command '" + std::string(args[next]) + "'");
        return kUsageError;
    }
    const auto rest = args.subspan(next + 1);
    const std::vector<std::string_view> operands(rest.begin(), rest.end());
    if (!operands.empty() && operands.size() != command->operandCount) {
        WriteUsageError(stderr,
                        std::string(command->name) + " takes " +
                            std::to_string(command->operandCount) + " operand" +
                            (command->operandCount == 1 ? "" : "s") + ", not " +
                            std::to_string(operands.size()),
                        command);
        return kUsageError;
    }

    SetDecimalMark(mark ? *mark : LocaleDecimalMark());
    if (csv) WriteCsvBytesAsTheyAre(stdout);
    if (operands.empty()) return RunBatch(*command, {form, csv}, stdin, stdout, stderr);
    if (csv) return RunCsvSingle(*command, form, operands, stdout, stderr);
    return RunSingle(*command, form, operands);
}

} // namespace

} // namespace stvor::cli

int main(int argc, char** argv) {
    try {
        return stvor::cli::Run(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    } catch (const std::exception& error) {
        // Not a fault of a case (those are answered above) but of the program.
        std::fprintf(stderr, "stvor-cli: %s\n", error.what());
        return 1;
    }
}
