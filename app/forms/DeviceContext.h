// Device contexts with a font selected into them, for measuring and painting
// text: whatever a context held before is put back, and a context that was
// taken is released, when the object goes.
#pragma once

#include <windows.h>

namespace stvor::forms {

// `font` selected into a context that someone else owns (a paint's), the
// font it replaced put back at the end. `font` null: nothing selected.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font)
        : dc_(dc), old_(font && dc ? SelectObject(dc, font) : nullptr) {}
    ~SelectedFont() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A window's own device context with a font selected into it, released when
// it goes (after the font is put back: the members go in reverse order).
class DcWithFont {
public:
    // `window` null: the screen's. `font` null: the context's own font.
    DcWithFont(HWND window, HFONT font) : dc_(window), font_(dc_.handle, font) {}

    HDC Handle() const { return dc_.handle; }

private:
    struct WindowDc {
        explicit WindowDc(HWND of) : window(of), handle(GetDC(of)) {}
        ~WindowDc() {
            if (handle) ReleaseDC(window, handle);
        }
        WindowDc(const WindowDc&) = delete;
        WindowDc& operator=(const WindowDc&) = delete;
        HWND window;
        HDC handle;
    };
    WindowDc dc_;
    SelectedFont font_;
};

} // namespace stvor::forms
