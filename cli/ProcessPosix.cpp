// What the process is given on POSIX systems: its arguments, the bytes the
// shell passed, as they are; and its input, which may be a terminal.
#include "Platform.h"

#include <unistd.h>

namespace stvor::cli {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool IsTerminal(std::FILE* in) {
    return isatty(fileno(in)) == 1;
}

} // namespace stvor::cli
