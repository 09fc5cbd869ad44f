// Batch mode: one case per input line (or CSV record), one output line (or
// CSV record) per case.
#pragma once

#include "Commands.h"
#include "InputEncoding.h"
#include "Output.h"
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

struct BatchOptions {
    ResultForm form;
    // A CSV table (Csv.h) in and out instead of plain lines: a header, then
    // per case the input's fields, the result (empty after a fault) and
    // "ok" or the message.
    bool csv = false;
    // The first line names the columns (ColumnNames.h).
    bool header = false;
    char delimiter = '\t';
    bool delimiterGiven = false;      // by --delimiter, which a "sep=" line must agree with
    bool markGiven = false;           // the decimal mark is --decimal-mark's, not the locale's
    std::vector<std::string> columns; // --columns
    InputEncoding encoding = InputEncoding::Utf8;
};

// Runs `command` on every line of `in`: operands separated by the delimiter
// (or the whole line, for a command that takes it whole); with csv, on every
// record. A byte-order mark at the start says the encoding (UTF-8, UTF-16)
// and comes out again before the output; a first line "sep=X" sets the
// delimiter. Writes the result, or "error: " and the message, one line per
// input line (an empty line for an empty one); or the table of
// `options.csv`, where an empty record gives none. Returns the exit status:
// 2 for a header or "sep=" line that cannot be used (nothing written but the
// message), 1 if any case failed (or the input was not in its encoding, or
// could not be read, or the output written), else 0.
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
