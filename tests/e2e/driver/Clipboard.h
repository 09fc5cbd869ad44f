#pragma once
#include <string_view>

namespace e2e {

// Puts the text on the system clipboard as Unicode text, in place of whatever
// it held, so that a paste in the program under test inserts exactly it.
// Throws std::runtime_error when the clipboard cannot be taken.
void putOnClipboard(std::wstring_view text);

} // namespace e2e
