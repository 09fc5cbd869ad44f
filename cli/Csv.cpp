#include "Csv.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace stvor::cli {

void WriteCsvBytesAsTheyAre([[maybe_unused]] std::FILE* out) {
#ifdef _WIN32
    std::fflush(out);
    _setmode(_fileno(out), _O_BINARY);
#endif
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvHeader(std::string& out, const Command& command) {
    // The usage's names, "RANGE ANGLE DEVIATION", are plain upper-case words.
    for (char c : command.operandNames)
        out += c == ' ' ? ',' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    out += ",result,status";
    out += kCsvRecordEnd;
}

} // namespace stvor::cli
