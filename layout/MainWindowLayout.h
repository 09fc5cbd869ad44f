// The main window's layout: its caption, size and font, and its twenty
// controls with their texts, places and tab order, in pixels at 96 pixels per
// inch. One table for every front end that shows the window: the Windows
// program builds its window from it, and the browser edition its page.
// Texts are UTF-8; no platform header is needed to read it.
#pragma once

#include <span>

namespace stvor::layout {

enum class ControlKind { Label, Edit, Button };

inline constexpr int kNoTabStop = -1;

struct WindowLayout {
    const char* caption;
    // The outer size, frame and title bar included.
    int left;
    int top;
    int width;
    int height;
    const char* fontFace;
    int fontHeight; // at 96 pixels per inch, negative: character height
};

struct ControlLayout {
    ControlKind kind;
    const char* name;
    const char* text; // at start: a label's or button's caption, a field's text
    int left;
    int top;
    int width; // a label's size is that of its text, which it takes again
    int height;
    int tabOrder; // kNoTabStop for a control that never takes the focus
    // For a label, the field it names, beside it on its row; else nullptr.
    const char* names;
};

const WindowLayout& MainWindow() noexcept;

// In the order the window declares its controls.
std::span<const ControlLayout> MainWindowControls() noexcept;

} // namespace stvor::layout
