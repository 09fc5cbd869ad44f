#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace e2e {

// The main window of the running program as seen from outside: its child
// windows matched to the layout's controls by their place in the client area,
// the layout's places scaled for a window font whose "0" is `textHeight`
// pixels high (13 at 96 pixels per inch; see scaledEdge).
class MainWindowView {
public:
    explicit MainWindowView(HWND window, int textHeight = 13);

    HWND window() const { return window_; }
    DWORD threadId() const { return GetWindowThreadProcessId(window_, nullptr); }

    // The child window of that control, or null (a label may be painted by
    // the window itself rather than be a window of its own).
    HWND control(std::string_view name) const;
    std::wstring text(std::string_view name) const;
    // The control's rectangle in client coordinates, as the window system has it.
    RECT clientRectOf(std::string_view name) const;
    RECT screenRectOf(std::string_view name) const;
    POINT clientToScreen(POINT client) const;
    RECT clientRectOnScreen() const;

    HWND focusWindow() const;
    HWND activeWindow() const;
    // The layout name of the focused control, "" when none of them has it.
    std::string focusedControl() const;
    // EM_GETSEL of an edit field: first and one past the last selected character.
    std::pair<DWORD, DWORD> selection(std::string_view name) const;

    // Children that match no control of the layout, for diagnostics.
    int childCount() const { return childCount_; }

private:
    HWND window_;
    std::map<std::string, HWND, std::less<>> controls_;
    int childCount_ = 0;
};

} // namespace e2e
