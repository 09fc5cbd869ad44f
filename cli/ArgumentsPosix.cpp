// The arguments on POSIX systems: the bytes the shell passed, as they are.
#include "Platform.h"

namespace stvor::cli {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace stvor::cli
