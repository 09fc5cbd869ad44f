// The texts of the two fault boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace stvor::forms {

// The report of a fault that escaped the main program:
//   Exception <class> in module <module> at <offset, 8 upper-case hex digits>.
//   <message>[.]
// where the full stop is added unless the message is empty or ends in one.
std::string UnhandledFaultText(std::string_view className, std::string_view moduleName,
                               std::uint32_t offset, std::string_view message);

// A fault's message with the quoted part (what lies between its first and its
// last apostrophe, or the whole message when it has no such part) cut down to
// `kept` characters, the first half and the last half of them, with "…" in
// place of the rest. Nothing the system draws as one is split: a character
// of two UTF-16 units, a letter with its combining marks, a CR LF line
// break; and a text of several lines loses whole lines, "…" on a line of its
// own. So a half may keep fewer units than asked.
std::wstring ShortenedInTheMiddle(std::wstring_view message, std::size_t kept);

// The message as it stands when `fits` holds for it; otherwise the message
// shortened in the middle of its quoted part to the most characters for which
// `fits` holds (none of them if it holds for none). A field's text, named in
// the conversion fault however long it is, would otherwise make a box larger
// than the screen.
std::wstring FittedMessage(std::wstring_view message,
                           const std::function<bool(std::wstring_view)>& fits);

} // namespace stvor::forms
