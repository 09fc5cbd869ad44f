// Lines of a stream, one at a time: a batch may hold millions of cases, and a
// user may also type them one by one and expect each answer at once.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

class LineReader {
public:
    // Reads the file descriptor of `in` directly, in blocks: nothing else may
    // read `in` meanwhile. `beforeWaiting` runs before every read that may
    // have to wait for more input, so that answers written so far can be
    // handed out first.
    explicit LineReader(std::FILE* in, std::function<void()> beforeWaiting = {});

    // The next line without its '\n', valid until the next call; false at the
    // end of the input. A last line without '\n' is a line all the same, and
    // an input that ends in '\n' has no empty line after it. Any byte but
    // '\n', NUL and CR included, belongs to the line.
    bool Next(std::string_view& line);

    // Whether reading stopped on an error rather than at the end, and the
    // errno of that error.
    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }

private:
    // Appends what the next read gives; false at the end or on an error.
    bool Fill();

    std::FILE* in_;
    std::function<void()> beforeWaiting_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    int error_ = 0;
};

} // namespace stvor::cli
