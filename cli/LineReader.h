// Lines of a stream, one at a time: a batch may hold millions of cases, and a
// user may also type them one by one and expect each answer at once.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace stvor::cli {

class LineReader {
public:
    explicit LineReader(std::FILE* in) : in_(in) {}

    // The next line without its '\n', valid until the next call; false at the
    // end of the input. A last line without '\n' is a line all the same, and
    // an input that ends in '\n' has no empty line after it. Any byte but
    // '\n', NUL and CR included, belongs to the line.
    bool Next(std::string_view& line);

    // Whether reading stopped on an error rather than at the end.
    bool Failed() const { return std::ferror(in_) != 0; }

private:
    std::FILE* in_;
    std::string line_; // reused, so a long batch allocates only for its longest line
};

} // namespace stvor::cli
