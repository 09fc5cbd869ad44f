#include "TextInk.h"

#include "DeviceContext.h"

#include <cstdint>

namespace stvor::forms {

namespace {

constexpr std::uint32_t kPaper = 0x00FFFFFF;

// A 32-bit bitmap the size asked, selected into a context of its own, white.
class Canvas {
public:
    Canvas(HDC reference, int width, int height) : dc_(CreateCompatibleDC(reference)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        if (dc_) bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap_) {
            old_ = SelectObject(dc_, bitmap_);
            pixels_ = static_cast<const std::uint32_t*>(bits);
            for (int i = 0; i < width * height; ++i)
                static_cast<std::uint32_t*>(bits)[i] = kPaper;
        }
    }
    ~Canvas() {
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Handle() const { return pixels_ ? dc_ : nullptr; }
    // Once the drawing is flushed.
    std::uint32_t Pixel(int x, int y, int width) const {
        return pixels_[y * width + x] & 0x00FFFFFF;
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const std::uint32_t* pixels_ = nullptr;
};

} // namespace

int DrawnTextWidth(HDC reference, HFONT font, std::wstring_view text, UINT format, SIZE measured) {
    if (text.empty() || measured.cy <= 0) return measured.cx;
    // Room on the right for letters that reach past the measured width by
    // up to a line's height.
    const int width = measured.cx + 2 * measured.cy, height = measured.cy;
    const Canvas canvas(reference, width, height);
    if (!canvas.Handle()) return measured.cx;
    {
        const SelectedFont selected(canvas.Handle(), font);
        SetBkMode(canvas.Handle(), TRANSPARENT);
        SetTextColor(canvas.Handle(), RGB(0, 0, 0));
        RECT r{0, 0, width, height};
        DrawTextW(canvas.Handle(), text.data(), static_cast<int>(text.size()), &r, format);
        GdiFlush();
    }
    for (int x = width - 1; x >= measured.cx; --x)
        for (int y = 0; y < height; ++y)
            if (canvas.Pixel(x, y, width) != kPaper) return x + 1;
    return measured.cx;
}

} // namespace stvor::forms
