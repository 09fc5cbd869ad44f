// Batch mode: one case per input line, one output line (or CSV record) per
// case.
#pragma once

#include "Commands.h"
#include <cstdio>

namespace stvor::cli {

struct BatchOptions {
    ResultForm form = ResultForm::Shown;
    // A CSV table (Csv.h) instead of plain lines: a header, then per case
    // the operands as given, the result (empty after a fault) and "ok" or the
    // message.
    bool csv = false;
};

// Runs `command` on every line of `in`: operands separated by TAB (or the
// whole line, for a command that takes it whole), one trailing CR dropped.
// Writes the result, or "error: " and the message, one line per input line;
// or the table of `options.csv`. Returns the exit status: 1 if any line
// failed (or the input could not be read, or the output written), else 0.
int RunBatch(const Command& command, const BatchOptions& options, std::FILE* in, std::FILE* out,
             std::FILE* err);

// The CSV table of one case given as operands: header and one record.
// Returns 1 for a fault of the case (or a failed write), else 0.
int RunCsvSingle(const Command& command, ResultForm form,
                 std::span<const std::string_view> operands, std::FILE* out, std::FILE* err);

} // namespace stvor::cli
