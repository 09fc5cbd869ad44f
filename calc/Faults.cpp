#include "Faults.h"

namespace stvor {

void ThrowNotAValidNumber(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

} // namespace stvor
