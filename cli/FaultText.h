// A fault's message as the window's fault box shows it.
#pragma once

#include <string>
#include <string_view>

namespace stvor::cli {

// Appends `message` to `out`, with a full stop after it when its last byte is
// above '.' (a letter, a digit, a colon...); one that already ends in a full
// stop, a blank, a parenthesis, a comma, a hyphen or '!' stays as it is.
void AppendFaultText(std::string& out, std::string_view message);

} // namespace stvor::cli
