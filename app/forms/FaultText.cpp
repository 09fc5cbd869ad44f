#include "FaultText.h"

namespace stvor::forms {

std::string UnhandledFaultText(std::string_view className, std::string_view moduleName,
                               std::uint32_t offset, std::string_view message) {
    // By hand: the runtime's formatted printing would bring its whole
    // floating-point printer into the program for eight hex digits.
    char address[9];
    for (int i = 0; i < 8; ++i) address[i] = "0123456789ABCDEF"[(offset >> (28 - 4 * i)) & 0xF];
    address[8] = '\0';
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
