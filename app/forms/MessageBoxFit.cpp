#include "MessageBoxFit.h"

#include "DeviceContext.h"
#include "FaultText.h"
#include "Geometry.h"
#include "WindowFont.h"

#include <algorithm>
#include <string>
#include <vector>

namespace stvor::forms {

namespace {

// The static control that holds a message box's text.
constexpr int kMessageId = 0xFFFF;
// As the system's message box draws its text: lines broken at the width of
// its text, between words and at every line break.
constexpr UINT kDrawnFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// A child's rectangle in the client area of the box.
RECT PlaceIn(HWND box, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void MoveChild(HWND child, int left, int top, int width, int height) {
    SetWindowPos(child, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The size of a text with its lines broken at `width`, in the context's font;
// wider than that where a word alone is wider.
SIZE MeasuredText(HDC dc, std::wstring_view text, int width) {
    RECT r{0, 0, std::max(1, width), 0};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, kDrawnFormat | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        std::max(0, GetWindowTextW(window, text.data(), static_cast<int>(text.size())))));
    return text;
}

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return CompareStringOrdinal(className, -1, name, -1, TRUE) == CSTR_EQUAL;
}

} // namespace

std::wstring MessageForScreen(std::wstring_view message, const RECT& work) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return std::wstring(message);
    const Font font(CreateFontIndirectW(&metrics.lfMessageFont));
    const DcWithFont dc(nullptr, font.Handle());
    // Narrower than any box the system makes on that screen, so its own
    // lines are no more than these; and with room for the caption and the
    // buttons. A single word wider than the screen stays one line, which
    // FitMessageBoxInto then shortens.
    const int width = Width(work) * 3 / 5, height = Height(work) * 3 / 4;
    return FittedMessage(message, [&](std::wstring_view candidate) {
        return MeasuredText(dc.Handle(), candidate, width).cy <= height;
    });
}

void FitMessageBoxInto(HWND box, const RECT& work) {
    RECT outer{}, client{};
    GetWindowRect(box, &outer);
    GetClientRect(box, &client);
    if (Width(outer) <= Width(work) && Height(outer) <= Height(work)) return;
    HWND message = GetDlgItem(box, kMessageId);
    if (!message) return;

    // The parts: the text, an icon beside it, the buttons below both.
    const RECT text = PlaceIn(box, message);
    HWND icon = nullptr;
    RECT iconPlace{};
    std::vector<HWND> buttons;
    RECT band = text, buttonRow{};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The box itself is not shown yet: its parts are those that will be.
        if (child == message || !(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        const RECT place = PlaceIn(box, child);
        if (IsClass(child, L"Button")) {
            buttons.push_back(child);
            UnionRect(&buttonRow, &buttonRow, &place);
        } else if (!icon) {
            icon = child;
            iconPlace = place;
            UnionRect(&band, &band, &place);
        }
    }

    // What the box keeps around its text: frame, margins, icon and buttons.
    // A box taller than the system allows has its buttons beyond its client
    // area; they keep their distance from the text.
    const Size frame{Width(outer) - client.right, Height(outer) - client.bottom};
    const int rightMargin = std::max<int>(0, client.right - text.right);
    const int aboveBand = band.top;
    const int belowBand =
        std::max<int>(client.bottom, buttons.empty() ? 0 : buttonRow.bottom + aboveBand) -
        band.bottom;
    const int iconHeight = icon ? Height(iconPlace) : 0;
    const int textWidth = Width(work) - frame.width - text.left - rightMargin;
    const int bandHeight = Height(work) - frame.height - aboveBand - belowBand;
    // The shortened text, its lines broken as the control breaks them, with
    // room to spare: the control draws a text on the screen up to a pixel in
    // fifty wider than measured (so under Wine). Its lines are broken a little
    // narrower than the control will be, which at its own width breaks them
    // at the same places or later, never into more lines.
    auto roomFor = [](const SIZE& line) { return static_cast<int>(line.cx + line.cx / 16 + 2); };
    const int wrapWidth = (textWidth - 2) * 16 / 17;
    const DcWithFont dc(message, reinterpret_cast<HFONT>(SendMessageW(message, WM_GETFONT, 0, 0)));
    const std::wstring whole = WindowText(message);
    auto fits = [&](std::wstring_view candidate) {
        // The whole message is the one the box was too large for; measuring
        // it again would take the longest of all.
        if (candidate.data() == whole.data()) return false;
        const SIZE lines = MeasuredText(dc.Handle(), candidate, wrapWidth);
        return roomFor(lines) <= textWidth && std::max<int>(lines.cy, iconHeight) <= bandHeight;
    };
    const std::wstring shown = FittedMessage(whole, fits);
    const SIZE lines = MeasuredText(dc.Handle(), shown, wrapWidth);
    const SIZE size{std::min(roomFor(lines), textWidth), lines.cy};

    // Laid out anew around the shorter text.
    const int newBand = std::max<int>(size.cy, iconHeight);
    const int rowWidth = buttons.empty() ? 0 : Width(buttonRow);
    const int width = std::max<int>(text.left + size.cx + rightMargin, rowWidth + 2 * rightMargin);
    const int height = aboveBand + newBand + belowBand;
    SetWindowTextW(message, shown.c_str());
    MoveChild(message, text.left, aboveBand + (newBand - size.cy) / 2, size.cx, size.cy);
    if (icon)
        MoveChild(icon, iconPlace.left, aboveBand + (newBand - iconHeight) / 2, Width(iconPlace),
                  iconHeight);
    const int dx = (width - rowWidth) / 2 - buttonRow.left;
    const int dy = aboveBand + newBand - band.bottom;
    for (HWND button : buttons) {
        const RECT place = PlaceIn(box, button);
        MoveChild(button, place.left + dx, place.top + dy, Width(place), Height(place));
    }
    SetWindowPos(box, nullptr, 0, 0, width + frame.width, height + frame.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace stvor::forms
