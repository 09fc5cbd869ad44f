#pragma once
#include <array>
#include <string_view>

namespace e2e {

enum class ControlKind { Label, Edit, Button };

// One control of the main window as a user must find it: place and size in
// the client area at 96 pixels per inch, and its text at start.
struct ExpectedControl {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::wstring_view text;
};

// An edge of the layout (a left, top, right or bottom, at 96 pixels per inch
// with a window font whose "0" is 13 pixels high) where that "0" is
// `textHeight` pixels high: scaled by textHeight / 13, halves rounded up.
constexpr int scaledEdge(int edge, int textHeight) {
    return (2 * edge * textHeight + 13) / 26;
}

// The twenty controls in their layout order.
extern const std::array<ExpectedControl, 20> expectedControls;

const ExpectedControl& expectedControl(std::string_view name);

// The focus cycle of Tab: the edit fields and buttons in tab order.
extern const std::array<std::string_view, 10> tabCycle;

inline constexpr std::wstring_view mainWindowCaption = L"Расчет створа";
inline constexpr int mainWindowLeft = 300, mainWindowTop = 212; // centred on 1024 x 768
inline constexpr int mainWindowWidth = 423, mainWindowHeight = 343;

} // namespace e2e
