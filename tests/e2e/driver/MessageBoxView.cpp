#include "MessageBoxView.h"

#include "Input.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <stdexcept>

namespace e2e {

namespace {

BOOL CALLBACK collectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

std::wstring MessageBoxView::caption() const {
    return windowText(box_);
}

std::wstring MessageBoxView::text() const {
    HWND message = GetDlgItem(box_, 0xFFFF);
    // A missing message gives a marker text instead of an exception, so it shows up in whatever
    // the text is compared with.
    return message ? windowText(message) : L"<no message static>";
}

int MessageBoxView::textHeightAtItsWidth() const {
    const std::wstring message = text();
    const RECT control = windowRect(GetDlgItem(box_, 0xFFFF));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, control.right - control.left, 0};
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &r,
              DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return r.bottom - r.top;
}

std::vector<HWND> MessageBoxView::buttons() const {
    std::vector<HWND> found;
    for (HWND child : children(box_)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The button type is a number in the low bits, not a set of flags. BS_PUSHBUTTON is 0, so
        // it can be recognised only by masking and comparing.
        const LONG type = style & BS_TYPEMASK;
        if (className(child) == L"Button" && (style & WS_VISIBLE) &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            found.push_back(child);
    }
    return found;
}

std::vector<std::wstring> MessageBoxView::buttonTexts() const {
    std::vector<std::wstring> texts;
    for (HWND button : buttons())
        texts.push_back(windowText(button));
    return texts;
}

bool MessageBoxView::showsIcon(LPCWSTR systemIcon) const {
    HWND iconControl = nullptr;
    for (HWND child : children(box_)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (className(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
            (style & WS_VISIBLE))
            iconControl = child;
    }
    if (!iconControl) return false;
    const RECT rect = windowRect(iconControl);
    const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
    const RECT area{rect.left, rect.top, rect.left + width, rect.top + height};
    // A box is there before it is drawn: its icon is read once something is
    // drawn in its place and two looks in a row see the same.
    ScreenImage shown = ScreenImage::capture(area);
    waitUntil([&] {
        const ScreenImage now = ScreenImage::capture(area);
        const bool drawn = !now.allPixels({0, 0, width, height}, now.pixel(0, 0));
        const bool settled = now == shown;
        shown = now;
        return drawn && settled;
    });

    // The same icon drawn on the colour of the control's corner, which the
    // icon's transparent parts leave showing.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const std::uint32_t corner = shown.pixel(0, 0);
    HBRUSH background = CreateSolidBrush(RGB(corner >> 16, (corner >> 8) & 0xFF, corner & 0xFF));
    RECT all{0, 0, width, height};
    FillRect(memory, &all, background);
    DrawIconEx(memory, 0, 0, LoadIconW(nullptr, systemIcon), width, height, 0, nullptr, DI_NORMAL);
    bool same = true;
    for (int y = 0; y < height && same; ++y)
        for (int x = 0; x < width && same; ++x) {
            const COLORREF c = GetPixel(memory, x, y);
            const std::uint32_t drawn = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            same = shown.pixel(x, y) == drawn;
        }
    DeleteObject(background);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return same;
}

void MessageBoxView::clickOnlyButton() const {
    auto found = buttons();
    // With no button or several there is no telling which one to click, so the call throws before
    // any input is sent.
    if (found.size() != 1) throw std::runtime_error("the box has not exactly one button");
    clickAt(centreOf(windowRect(found.front())));
}

HWND waitForMessageBox(DWORD processId, unsigned timeoutMs) {
    HWND box = nullptr;
    waitUntil(
        [&] {
            auto boxes = messageBoxes(processId);
            // Several boxes at once count as none, and the wait goes on until one is left or the
            // time runs out.
            box = boxes.size() == 1 ? boxes.front() : nullptr;
            // A box is ready once its message is in place.
            return box && GetDlgItem(box, 0xFFFF);
        },
        timeoutMs);
    return box;
}

} // namespace e2e
