// The encodings in which spreadsheets save a table, and their conversion to
// UTF-8, the encoding of every text that stvor-cli works with and writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stvor::cli {

enum class InputEncoding {
    Utf8,
    Windows1251, // a Russian Excel's "CSV", by --encoding
    Utf16Le,     // Excel's "Unicode text", known by its byte-order mark
    Utf16Be,
};

// The name the user gives and the messages use: "utf-8", "windows-1251".
std::string_view EncodingName(InputEncoding encoding);

// The encoding of that name (either case; "cp1251" too); false if none.
bool FindEncoding(std::string_view name, InputEncoding& encoding);

// Turns bytes of an encoding other than UTF-8 into UTF-8, piece by piece: a
// character cut between two pieces is finished with the next one. A byte
// that the encoding does not define, and an unpaired UTF-16 surrogate,
// become U+FFFD.
class Transcoder {
public:
    explicit Transcoder(InputEncoding encoding) : encoding_(encoding) {}

    void Append(std::string_view bytes, std::string& utf8);
    // At the end of the input: what a cut character left behind.
    void Finish(std::string& utf8);

private:
    void AppendUtf16Unit(char32_t unit, std::string& utf8);

    InputEncoding encoding_;
    int pendingByte_ = -1;  // the first byte of a UTF-16 unit, or -1
    char32_t highHalf_ = 0; // a high surrogate awaiting its low one, or 0
};

} // namespace stvor::cli
