// The texts of the two fault boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stvor::forms {

// A fault's message as its box shows it: a full stop is appended when the last
// byte is above '.' (0x2E), so a letter, digit, colon or question mark gets
// one, and a full stop, blank, parenthesis, comma, hyphen or exclamation mark
// ends the text as it is. An empty message stays empty.
std::string WithFullStop(std::string message);

// The report of a fault that escaped the main program:
//   Exception <class> in module <module> at <offset, 8 upper-case hex digits>.
//   <message>[.]
// where the full stop is added unless the message is empty or ends in one.
std::string UnhandledFaultText(std::string_view className, std::string_view moduleName,
                               std::uint32_t offset, std::string_view message);

} // namespace stvor::forms
