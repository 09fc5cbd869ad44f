// The input and output of stvor-cli on POSIX systems, and under Node, whose
// file system the program reaches through the same calls.
#include "Platform.h"

#include <cerrno>
#include <unistd.h>

namespace stvor::cli {

void WriteBytesAsTheyAre(std::FILE*) {}

long ReadSome(std::FILE* in, char* into, std::size_t size) {
    const int fd = fileno(in);
    for (;;) {
        const long got = ::read(fd, into, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

} // namespace stvor::cli
