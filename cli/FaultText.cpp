#include "FaultText.h"

namespace stvor::cli {

void AppendFaultText(std::string& out, std::string_view message) {
    out += message;
    // Compared as a byte: Cyrillic letters of the 8-bit code page lie above it too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') out += '.';
}

} // namespace stvor::cli
