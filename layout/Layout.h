// The terms in which a window's layout is written: its caption, size and
// font, and one row per control with its kind, name, text, place and tab
// order, in pixels at 96 pixels per inch. Texts are UTF-8; no platform header
// is needed to read a layout. The Windows program's forms layer builds its
// windows from these rows as they are, and the browser edition its page.
#pragma once

namespace stvor::layout {

enum class ControlKind { Label, Edit, Button };

inline constexpr int kNoTabStop = -1;

struct WindowLayout {
    const char* caption;
    // The outer size, frame and title bar included; never scaled. Left and
    // top are replaced by the centring at the first showing.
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
    const char* names = nullptr;
    // For a button, the calculation it runs, by its name in the core's table
    // of calculations (Calculations.h); else nullptr.
    const char* runs = nullptr;
    // For the control that shows a calculation's result, that calculation's
    // name; else nullptr.
    const char* shows = nullptr;
};

} // namespace stvor::layout
