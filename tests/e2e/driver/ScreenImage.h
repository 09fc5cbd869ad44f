#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A copy of part of the screen, as the user sees it, taken from the screen DC.
class ScreenImage {
public:
    static ScreenImage capture(const RECT& screenRect);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0x00RRGGBB at (x, y), relative to the captured rectangle.
    std::uint32_t pixel(int x, int y) const { return pixels_[y * width_ + x]; }
    // Rectangles are relative to the captured one and clipped to it.
    // Whether every pixel of the rectangle has this colour.
    bool allPixels(const RECT& area, std::uint32_t colour) const;
    // The smallest rectangle holding every pixel of `area` that differs from
    // `background`; empty when none does.
    RECT inkBounds(const RECT& area, std::uint32_t background) const;
    bool operator==(const ScreenImage& other) const = default;

    // 24-bit BMP, which any image tool reads; scripts turn it into PNG.
    void saveBmp(const std::wstring& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Where the variable STVOR_E2E_PICTURES names a folder, keeps a picture of
// the whole screen there as NAME.bmp, for a person to look at what a test
// saw; otherwise does nothing.
void keepScreenPicture(const std::wstring& name);

// The colour the system paints a dialog or form face with, as 0x00RRGGBB.
std::uint32_t buttonFaceColour();

} // namespace e2e
