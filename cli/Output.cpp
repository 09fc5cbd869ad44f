/*
 * Passes bytes to a stream and remembers the first failure instead of reporting it at once. A
 * buffered write may fail only when flushed, so Finish must come last: it flushes and turns any
 * remembered error into a message and exit status 1.
 */
#include "Output.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace stvor::cli {

void Output::Write(std::string_view bytes) {
    if (bytes.empty()) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() && error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
}

void Output::Flush() {
    errno = 0;
    if (std::fflush(out_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
}

int Output::Finish(int status, std::FILE* err) {
    Flush();
    // Catches an error marked on the stream that neither Write nor Flush recorded.
    if (error_ == 0 && std::ferror(out_)) error_ = EIO;
    if (error_ == 0) return status;
    WriteSystemError(err, "cannot write the output", error_);
    return 1;
}

void WriteSystemError(std::FILE* err, std::string_view what, int error) {
    std::string text = "stvor-cli: ";
    text += what;
    if (error != 0) {
        text += ": ";
        text += std::strerror(error);
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), err);
}

} // namespace stvor::cli
