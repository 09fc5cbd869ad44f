// What stvor-cli tells a user who asks for help or calls it wrongly.
#pragma once

#include "Commands.h"
#include "Output.h"
#include <cstdio>
#include <string_view>

namespace stvor::cli {

// The full explanation of --help.
void WriteHelp(Output& out);

// Name, version, copyright and licence, as GNU tools give them.
void WriteVersion(Output& out);

// "stvor-cli: " and `problem`, then the usage (of `command` alone when
// given, with every option that applies to it) and where to learn more.
void WriteUsageError(std::FILE* err, std::string_view problem, const Command* command = nullptr);

} // namespace stvor::cli
