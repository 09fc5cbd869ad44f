/*
 * Matches the window's children to the layout once, in the constructor, and keeps the handles by
 * name. Texts, rectangles, focus and selection are then asked of the windows at each call, so they
 * follow the running program. The matching itself is not repeated: after children are created,
 * destroyed or moved to other places, a new view is needed.
 */
#include "MainWindowView.h"

#include "ExpectedLayout.h"
#include "TopWindows.h"

#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

BOOL CALLBACK collectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

} // namespace

MainWindowView::MainWindowView(HWND window, int textHeight) : window_(window) {
    std::vector<HWND> children;
    EnumChildWindows(window_, collectChild, reinterpret_cast<LPARAM>(&children));
    childCount_ = static_cast<int>(children.size());
    for (HWND child : children) {
        // EnumChildWindows also reports children of children. They are included in the child
        // count, but only direct children are matched to the layout.
        if (GetParent(child) != window_) continue;
        RECT rect = windowRect(child);
        // A RECT is laid out as two POINTs, which is why the count is 2; the null source window
        // stands for screen coordinates.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
        // Only the top left corner is compared, and it must fit to the pixel; a control of the
        // wrong size is still found, so its size can be checked later. At text height 16, Edit1 at
        // 248, 8 is looked for at 305, 10. Of two children at one place, the first enumerated
        // keeps the name.
        for (const auto& expected : expectedControls)
            if (rect.left == scaledEdge(expected.left, textHeight) &&
                rect.top == scaledEdge(expected.top, textHeight))
                controls_.emplace(std::string(expected.name), child);
    }
}

HWND MainWindowView::control(std::string_view name) const {
    auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

std::wstring MainWindowView::text(std::string_view name) const {
    HWND child = control(name);
    if (!child) throw std::runtime_error("no window for control " + std::string(name));
    return windowText(child);
}

RECT MainWindowView::clientRectOf(std::string_view name) const {
    HWND child = control(name);
    if (!child) throw std::runtime_error("no window for control " + std::string(name));
    RECT rect = windowRect(child);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT MainWindowView::screenRectOf(std::string_view name) const {
    HWND child = control(name);
    if (child) return windowRect(child);
    // A control without a window of its own gets its rectangle from the layout's numbers, taken as
    // client coordinates and moved to the screen. A name the layout lacks throws in
    // expectedControl.
    const auto& expected = expectedControl(name);
    POINT topLeft = clientToScreen({expected.left, expected.top});
    return {topLeft.x, topLeft.y, topLeft.x + expected.width, topLeft.y + expected.height};
}

POINT MainWindowView::clientToScreen(POINT client) const {
    ClientToScreen(window_, &client);
    return client;
}

RECT MainWindowView::clientRectOnScreen() const {
    RECT rect{};
    GetClientRect(window_, &rect);
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND MainWindowView::focusWindow() const {
    // GetFocus would answer only for the calling thread, so the thread that owns the window is
    // asked instead. The call fails unless cbSize is set first.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId(), &info) ? info.hwndFocus : nullptr;
}

HWND MainWindowView::activeWindow() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId(), &info) ? info.hwndActive : nullptr;
}

std::string MainWindowView::focusedControl() const {
    HWND focus = focusWindow();
    for (const auto& [name, child] : controls_)
        if (child == focus) return name;
    // Focus on the window itself is told apart from focus that is elsewhere or nowhere, which
    // gives the empty string.
    return focus == window_ ? "<main window>" : "";
}

std::pair<DWORD, DWORD> MainWindowView::selection(std::string_view name) const {
    // The packed result needs no pointers into another process; the texts
    // of these fields are far shorter than 65536 characters.
    const DWORD packed = static_cast<DWORD>(SendMessageW(control(name), EM_GETSEL, 0, 0));
    // The low word is the start and the high word the end: 0x00030001 gives 1 and 3, the second
    // and third characters selected.
    return {LOWORD(packed), HIWORD(packed)};
}

} // namespace e2e
