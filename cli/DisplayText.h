// Messages as a terminal, a log or a spreadsheet can show them: a field's text
// may hold a CR that would overwrite the line, an escape sequence that a
// terminal would obey, or a character nobody can see.
#pragma once

#include <string>
#include <string_view>

namespace stvor::cli {

// `text` with every control and format character written as an escape, and
// nothing else changed: "\r", "\n", "\t"; "\xHH" for the other C0 controls,
// DEL and every byte that begins no UTF-8 character; "\uXXXX" for the C1
// controls and the format characters (U+200B, U+FEFF, ...; "\UXXXXXXXX"
// beyond the basic plane).
void AppendDisplayText(std::string& out, std::string_view text);
std::string DisplayText(std::string_view text);

} // namespace stvor::cli

namespace stvor::cli {

// `text` with each byte that begins no UTF-8 character written as "\xHH",
// and every character as it is: a field echoed into a table, which must stay
// UTF-8, with nothing else changed.
void AppendNotUtf8Escaped(std::string& out, std::string_view text);

} // namespace stvor::cli
