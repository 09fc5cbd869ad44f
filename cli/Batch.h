// Batch mode: one case per input line, one output line per case.
#pragma once

#include "Commands.h"
#include <cstdio>

namespace stvor::cli {

// Runs `command` on every line of `in`: operands separated by TAB (or the
// whole line, for a command that takes it whole), one trailing CR dropped.
// Writes the result, or "error: " and the message, one line per input line.
// Returns the exit status: 1 if any line failed (or the input could not be
// read, or the output written), else 0.
int RunBatch(const Command& command, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace stvor::cli
