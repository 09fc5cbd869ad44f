// Standard output that must arrive whole: a full disk or a closed pipe is no
// success, and the user is told why, as the system gives the reason.
#pragma once

#include <cstdio>
#include <string_view>

namespace stvor::cli {

class Output {
public:
    explicit Output(std::FILE* out) : out_(out) {}

    void Write(std::string_view bytes);
    void Flush();

    // Flushes, and returns `status`, or 1 after "stvor-cli: cannot write the
    // output: " and the reason on `err` when any write failed.
    int Finish(int status, std::FILE* err);

private:
    std::FILE* out_;
    int error_ = 0; // errno of the first write that failed
};

// "stvor-cli: " and `what`, then ": " and the system's text for `error`
// when it is not 0, on `err`.
void WriteSystemError(std::FILE* err, std::string_view what, int error);

} // namespace stvor::cli
