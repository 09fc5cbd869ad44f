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

std::wstring copiedText(HWND edit) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 20000, &length);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    DWORD_PTR ignored = 0;
    const bool copied = SendMessageTimeoutW(edit, WM_COPY, 0, 0, SMTO_NORMAL, 20000, &ignored) != 0;
    SendMessageW(edit, EM_SETSEL, length, static_cast<LPARAM>(length));
    if (!copied) return L"<no answer to WM_COPY>";
    if (!waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000))
        throw std::runtime_error("the clipboard cannot be opened");
    std::wstring text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(memory))) {
            text = chars;
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace e2e
