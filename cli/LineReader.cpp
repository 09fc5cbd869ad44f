#include "LineReader.h"

namespace stvor::cli {

bool LineReader::Next(std::string_view& line) {
    line_.clear();
    // Byte by byte through the stream's own buffer: it reads in blocks from a
    // file or pipe, and hands a terminal's line over as soon as it is typed.
    int c;
    while ((c = std::getc(in_)) != EOF) {
        if (c == '\n') {
            line = line_;
            return true;
        }
        line_ += static_cast<char>(c);
    }
    if (line_.empty()) return false;
    line = line_;
    return true;
}

} // namespace stvor::cli
