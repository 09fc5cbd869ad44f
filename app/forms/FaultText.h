// The texts of the two fault boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stvor::forms {

// The report of a fault that escaped the main program:
//   Exception <class> in module <module> at <offset, 8 upper-case hex digits>.
//   <message>[.]
// where the full stop is added unless the message is empty or ends in one.
std::string UnhandledFaultText(std::string_view className, std::string_view moduleName,
                               std::uint32_t offset, std::string_view message);

} // namespace stvor::forms
