/*
 * Finds and describes the top-level windows of another process. topLevelWindows collects them
 * afresh at each call, and the searches filter its result by caption, class, visibility or owner,
 * so their answers hold only for the moment of the call.
 */
#include "TopWindows.h"

namespace e2e {

namespace {

struct Search {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) search->found.push_back(window);
    // TRUE keeps the enumeration going, so that all windows of the process are gathered.
    return TRUE;
}

} // namespace

std::vector<HWND> topLevelWindows(DWORD processId) {
    Search search{processId, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    // The timeout keeps a hung program from hanging the driver too. The text returned instead
    // simply fails to match in a search by caption.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"<no answer>";
    // WM_GETTEXT counts the terminating zero in the buffer size but not in its result, hence one
    // more here and the cut to copied below.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

HWND findWindowByCaption(DWORD processId, const std::wstring& caption) {
    // With several matches the topmost window wins, as the list is in z-order.
    for (HWND window : topLevelWindows(processId))
        if (windowText(window) == caption) return window;
    return nullptr;
}

std::vector<HWND> messageBoxes(DWORD processId) {
    std::vector<HWND> boxes;
    for (HWND window : topLevelWindows(processId))
        if (className(window) == L"#32770" && IsWindowVisible(window)) boxes.push_back(window);
    return boxes;
}

std::vector<HWND> taskbarWindows(DWORD processId) {
    std::vector<HWND> windows;
    for (HWND window : topLevelWindows(processId))
        if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
            !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
            windows.push_back(window);
    return windows;
}

} // namespace e2e
