// Batch mode: one case per input line (or CSV record), one output line (or
// CSV record) per case.
#pragma once

#include "Commands.h"
#include "Output.h"
#include <cstdio>
#include <span>
#include <string_view>

namespace stvor::cli {

struct BatchOptions {
    ResultForm form;
    // A CSV table (Csv.h) in and out instead of plain lines: a header, then
    // per case the operands as given, the result (empty after a fault) and
    // "ok" or the message.
    bool csv = false;
    // The first line names the columns: where it names every operand as the
    // CSV header does, the operands come from those columns, in any order.
    bool header = false;
    char delimiter = '\t';
};

// Runs `command` on every line of `in` (a UTF-8 byte-order mark before the
// first is skipped): operands separated by the delimiter (or the whole line,
// for a command that takes it whole), one trailing CR dropped; with csv, on
// every record. Writes the result, or "error: " and the message, one line per
// input line (an empty line for an empty one); or the table of `options.csv`,
// where an empty line gives no record. Returns the exit status: 1 if any case
// failed (or the input could not be read, or the output written), else 0.
int RunBatch(const Command& command, const BatchOptions& options, std::FILE* in, Output& out,
             std::FILE* err);

// The CSV table of one case given as operands: header and one record.
// Returns 1 for a fault of the case (or a failed write), else 0.
int RunCsvSingle(const Command& command, const BatchOptions& options,
                 std::span<const std::string_view> operands, Output& out, std::FILE* err);

// The message of a fault of `operands`, or empty with the result in
// `result`: the message as the window's fault box shows it, its control and
// format characters escaped (DisplayText.h).
std::string RunOneCase(const Command& command, ResultForm form,
                       std::span<const std::string_view> operands, std::string& result);

} // namespace stvor::cli
