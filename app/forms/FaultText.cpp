#include "FaultText.h"

#include <cstdio>

namespace stvor::forms {

std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

std::string UnhandledFaultText(std::string_view className, std::string_view moduleName,
                               std::uint32_t offset, std::string_view message) {
    char address[9];
    std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(offset));
    std::string text = "Exception ";
    text += className;
    text += " in module ";
    text += moduleName;
    text += " at ";
    text += address;
    text += ".\n";
    text += message;
    if (!message.empty() && message.back() != '.') text += '.';
    return text;
}

} // namespace stvor::forms
