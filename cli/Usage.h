// What stvor-cli tells a user who asks for help or calls it wrongly.
#pragma once

#include "Commands.h"
#include <cstdio>
#include <string_view>

namespace stvor::cli {

// The full explanation of --help.
void WriteHelp(std::FILE* out);

// "stvor-cli: " and `problem`, then the usage (of `command` alone when
// given) and where to learn more.
void WriteUsageError(std::FILE* err, std::string_view problem, const Command* command = nullptr);

} // namespace stvor::cli
