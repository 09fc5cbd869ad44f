#include "Clipboard.h"

#include "Wait.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace e2e {

void putOnClipboard(std::wstring_view text) {
    // Another process (the program pasting a moment ago) may still hold it open.
    if (!waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000))
        throw std::runtime_error("the clipboard cannot be opened");
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool placed = false;
    if (memory) {
        auto* chars = static_cast<wchar_t*>(GlobalLock(memory));
        std::memcpy(chars, text.data(), text.size() * sizeof(wchar_t));
        chars[text.size()] = L'\0';
        GlobalUnlock(memory);
        // Once placed, the clipboard owns the memory.
        placed = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory);
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    if (!placed) throw std::runtime_error("the text could not be put on the clipboard");
}

} // namespace e2e
