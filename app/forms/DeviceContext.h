// A window's device context for measuring text, with a font selected into it:
// released, with the font it replaced put back, when it goes.
#pragma once

#include <windows.h>

namespace stvor::forms {

class DcWithFont {
public:
    // `window` null: the screen's. `font` null: the context's own font.
    DcWithFont(HWND window, HFONT font)
        : window_(window), dc_(GetDC(window)),
          old_(font && dc_ ? SelectObject(dc_, font) : nullptr) {}
    ~DcWithFont() {
        if (old_) SelectObject(dc_, old_);
        if (dc_) ReleaseDC(window_, dc_);
    }
    DcWithFont(const DcWithFont&) = delete;
    DcWithFont& operator=(const DcWithFont&) = delete;

    HDC Handle() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace stvor::forms
