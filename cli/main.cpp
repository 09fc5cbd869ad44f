// stvor-cli: the calculation core from the command line, one case from the
// operands or a batch of cases from standard input.
#include "Batch.h"
#include "Commands.h"
#include "DecimalMark.h"
#include "DisplayText.h"
#include "Faults.h"
#include "Options.h"
#include "Output.h"
#include "Platform.h"
#include "TrackCommands.h"
#include "Usage.h"
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFault = 1;
// Kept apart from kFault so that a script can tell a wrong call from a case that has no result.
constexpr int kUsageError = 2;

// The result is held back until the command has succeeded, so a fault leaves no part of it on
// standard output.
int RunSingle(const Command& command, ResultForm form, std::span<const std::string_view> operands,
              Output& out) {
    std::string result;
    try {
        command.run(command, operands, form, result);
    } catch (const stvor::Exception& fault) {
        // The full stop is decided on the raw message. After DisplayText, a message ending in a
        // newline would end in the letter n of "\n" and wrongly get one.
        const std::string line =
            "stvor-cli: " + DisplayText(stvor::WithFullStop(fault.Message())) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        return out.Finish(kFault, stderr);
    } catch (const OperandError& error) {
        // An operand that no field could make a case of: the call is wrong.
        WriteUsageError(stderr, DisplayText(error.what()), &command);
        return kUsageError;
    }
    result += '\n';
    out.Write(result);
    return out.Finish(kSuccess, stderr);
}

int Run(std::span<const std::string_view> args) {
    Output out(stdout);
    Options options;
    std::string mark;
    try {
        options = ParseOptions(args);
        switch (options.action) {
        case Options::Action::Help: WriteHelp(out); return out.Finish(kSuccess, stderr);
        case Options::Action::Version: WriteVersion(out); return out.Finish(kSuccess, stderr);
        case Options::Action::Run: break;
        }
        mark = ChooseDecimalMark(options);
    } catch (const UsageError& error) {
        WriteUsageError(stderr, error.what(), error.CommandConcerned());
        return kUsageError;
    }
    // Comes before any command runs, because numbers are read and written with this mark.
    SetDecimalMark(mark);

    const Command& command = *options.command;
    const BatchOptions batch{options.form,           options.csv,
                             options.header,         options.delimiter,
                             options.delimiterGiven, options.mark.has_value(),
                             options.columns,        options.encoding};
    // Must precede the three calls below, which run the command that reads these settings.
    UseTrackOptions(options.track, options.csv ? '\t' : options.delimiter);
    // In text mode Windows would turn the CR LF of a record into CR CR LF.
    if (options.csv) WriteBytesAsTheyAre(stdout);
    // Tested before --csv alone, since a batch may be CSV too.
    if (options.operands.empty()) return RunBatch(command, batch, stdin, out, stderr);
    if (options.csv) return RunCsvSingle(command, batch, options.operands, out, stderr);
    return RunSingle(command, options.form, options.operands, out);
}

} // namespace

} // namespace stvor::cli

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args = stvor::cli::Utf8Arguments(argc, argv);
        // Skips the program's name, if there is one. The views point into `args`, which has to
        // outlive Run.
        const std::vector<std::string_view> views(args.begin() + (args.empty() ? 0 : 1),
                                                  args.end());
        return stvor::cli::Run(views);
    } catch (const std::exception& error) {
        // Not a fault of a case (those are answered above) but of the program.
        std::fprintf(stderr, "stvor-cli: %s\n", error.what());
        return 1;
    }
}
