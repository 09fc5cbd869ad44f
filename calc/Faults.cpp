#include "Faults.h"

namespace stvor {

std::string WithFullStop(std::string_view message) {
    std::string text(message);
    // Compared as a byte: the bytes of a character outside ASCII lie above
    // it, in UTF-8 and in any 8-bit code page alike.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

void ThrowNotAValidNumber(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

} // namespace stvor
