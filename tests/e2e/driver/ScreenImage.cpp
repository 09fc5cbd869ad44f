#include "ScreenImage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

ScreenImage ScreenImage::capture(const RECT& r) {
    ScreenImage image;
    image.width_ = r.right - r.left;
    image.height_ = r.bottom - r.top;
    image.pixels_.resize(static_cast<size_t>(image.width_) * image.height_);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width_;
    info.bmiHeader.biHeight = -image.height_; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.width_, image.height_, screen, r.left, r.top, SRCCOPY);
    // GDI may batch its drawing; the flush makes sure the copy is done before the bits are read
    // directly.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared; otherwise equal
    // colours could compare as different.
    std::transform(source, source + image.pixels_.size(), image.pixels_.begin(),
                   [](std::uint32_t p) { return p & 0xFFFFFF; });
    // The bitmap must leave the DC before it can be deleted, and bits is invalid from then on.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

namespace {

RECT clipped(const RECT& area, int width, int height) {
    return {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
            std::min<LONG>(area.right, width), std::min<LONG>(area.bottom, height)};
}

} // namespace

// An area with no pixels left after clipping gives true, so a caller has to pass one that overlaps
// the image.
bool ScreenImage::allPixels(const RECT& wanted, std::uint32_t colour) const {
    const RECT area = clipped(wanted, width_, height_);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixel(x, y) != colour) return false;
    return true;
}

RECT ScreenImage::inkBounds(const RECT& wanted, std::uint32_t background) const {
    const RECT area = clipped(wanted, width_, height_);
    // Starts inside out, so that the first differing pixel sets all four sides. In a 10 by 10 area
    // at the origin it begins as {10, 10, 0, 0}; a single pixel at (3, 4) makes it {3, 4, 4, 5},
    // right and bottom being exclusive. With no such pixel left stays at 10 and right at 0, which
    // the check below turns into an empty rectangle.
    RECT bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixel(x, y) != background) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    if (bounds.left >= bounds.right) return {};
    return bounds;
}

void ScreenImage::saveBmp(const std::wstring& path) const {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    const int rowBytes = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = height_; // bottom-up, as BMP readers expect
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = rowBytes * height_;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    if (!out) throw std::runtime_error("cannot write the screenshot");
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::vector<char> row(rowBytes, 0);
    // The positive height in the header means that the bottom row comes first in the file, while
    // pixels_ starts with the top one.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = pixel(x, y);
            // Blue, green, red is the byte order of a 24-bit BMP. The padding at the end of row
            // keeps its zeros.
            row[x * 3] = static_cast<char>(p & 0xFF);
            row[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
        }
        out.write(row.data(), rowBytes);
    }
}

void keepScreenPicture(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"STVOR_E2E_PICTURES", folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ScreenImage::capture(screen).saveBmp(std::wstring(folder) + L"\\" + name + L".bmp");
}

std::uint32_t buttonFaceColour() {
    const COLORREF c = GetSysColor(COLOR_BTNFACE); // 0x00BBGGRR
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

} // namespace e2e
