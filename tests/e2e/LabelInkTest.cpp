// Every label shows its whole text, its last letters and units included,
// where the window font is scaled up: at 120 pixels per inch. Under the
// Western code page (1252) the code page's own bitmap face has no Cyrillic
// letters, and a substitute draws them: the Cyrillic bitmap face where the
// prefix has it, else Wine's Tahoma, whose letters at 14 pixels reach
// several pixels past their measured advance; under the Cyrillic code page
// (1251) the layout's own face draws them. The ink on the screen is compared
// with the same text drawn here, by the driver, in that face. Wine 10 draws
// the program's labels in the bitmap face up to 3 pixels narrower over a
// label's text than the driver's copy in the same face and height, so the
// ink may fall short of the driver's by less than any letter: a lost letter
// or unit still fails.
#include "ExpectedLayout.h"
#include "PixelsPerInch.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr int fontHeight = -14; // the window font at 120 pixels per inch
// Less than any letter of the labels' units at 14 pixels, more than the
// program's and the driver's drawing of one face differ by.
constexpr int shortfallAllowed = 4;

// The face that draws the layout's Cyrillic under this code page, found as
// the window finds it: the layout's face where the code page's own is
// Cyrillic, else the first of the same candidates that the system gives with
// Cyrillic letters (the Cyrillic "MS Sans Serif" where the prefix has it
// registered, else Tahoma).
HFONT cyrillicFont() {
    auto create = [](const wchar_t* face, BYTE charset) {
        return CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
    };
    auto selects = [](HFONT font, const wchar_t* face) {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        wchar_t selected[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, selected);
        const bool cyrillic = GetTextCharset(dc) == RUSSIAN_CHARSET &&
                              (face == nullptr || _wcsicmp(selected, face) == 0);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return cyrillic;
    };
    HFONT font = create(L"MS Sans Serif", DEFAULT_CHARSET);
    if (selects(font, nullptr)) return font;
    DeleteObject(font);
    for (const wchar_t* face : {L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma"}) {
        font = create(face, RUSSIAN_CHARSET);
        if (selects(font, face)) return font;
        DeleteObject(font);
    }
    return create(L"Tahoma", RUSSIAN_CHARSET);
}

// The width of the ink of `text` drawn in `font` on white, from its
// leftmost to its rightmost pixel.
int inkWidth(HFONT font, std::wstring_view text) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    const int width = 800, height = 40;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    RECT at{20, 10, width, height};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &at,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    int left = width, right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return right < left ? 0 : right - left + 1;
}

TEST(LabelInk, EveryLabelShowsItsWholeTextAt120PixelsPerInch) {
    auto stvor = startAt(120, [] { return std::make_unique<RunningStvor>(); });
    // Maximised, the whole layout shows, no label behind a scroll bar.
    HWND window = stvor->mainWindow();
    PostMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] {
        return IsZoomed(window) && !(GetWindowLongW(window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    }));
    HFONT font = cyrillicFont();
    const std::uint32_t face = buttonFaceColour();
    for (const auto& expected : expectedControls) {
        if (expected.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        HWND label = GetDlgItem(window, 200 + std::stoi(std::string(expected.name.substr(5))));
        ASSERT_NE(label, nullptr);
        const std::wstring text = windowText(label);
        const int wanted = inkWidth(font, text);
        const RECT rect = windowRect(label);
        RECT ink{};
        // Once the label has painted itself after the maximising.
        EXPECT_TRUE(waitUntil([&] {
            ink = ScreenImage::capture(rect).inkBounds(
                {0, 0, rect.right - rect.left, rect.bottom - rect.top}, face);
            return ink.right - ink.left >= wanted - shortfallAllowed;
        })) << "\""
            << narrow(text) << "\" shows " << ink.right - ink.left << " pixels of ink in a label "
            << rect.right - rect.left << " wide, drawn whole " << wanted;
        EXPECT_LE(ink.right - ink.left, wanted + 1) << "more ink than the text has";
    }
    DeleteObject(font);
    keepScreenPicture(L"labels-at-120");
}

} // namespace
