#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

// Puts the text on the system clipboard as Unicode text, in place of whatever
// it held, so that a paste in the program under test inserts exactly it.
// Throws std::runtime_error when the clipboard cannot be taken.
void putOnClipboard(std::wstring_view text);

// The whole text of another process's edit field as a person copying it
// would have it: all of it selected, WM_COPY, read back from the clipboard;
// then the caret at its end, as a paste leaves it. For texts too long for
// WM_GETTEXT across processes (Wine 10 carries none of a megabyte).
std::wstring copiedText(HWND edit);

} // namespace e2e
