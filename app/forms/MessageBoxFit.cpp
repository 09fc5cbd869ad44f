#include "MessageBoxFit.h"

#include "DeviceContext.h"
#include "FaultText.h"
#include "Geometry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace stvor::forms {

namespace {

// The static control that holds a message box's text.
constexpr int kMessageId = 0xFFFF;
// As the system's message box draws its text, but on one line.
constexpr UINT kLineFormat = DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;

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

// The size of a text on one line in the control's font.
SIZE MeasuredLine(HWND control, std::wstring_view text) {
    const DcWithFont dc(control, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    DrawTextW(dc.Handle(), text.data(), static_cast<int>(text.size()), &r,
              kLineFormat | DT_CALCRECT);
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
    const Size frame{Width(outer) - client.right, Height(outer) - client.bottom};
    const int rightMargin = client.right - text.right;
    const int aboveBand = band.top, belowBand = client.bottom - band.bottom;
    const int iconHeight = icon ? Height(iconPlace) : 0;
    const int textWidth = Width(work) - frame.width - text.left - rightMargin;
    const int bandHeight = Height(work) - frame.height - aboveBand - belowBand;
    // The shortened text stands on one line, with room to spare: the control
    // wraps a text at its own width, which may break it elsewhere than
    // measured here, and draws it on the screen up to a pixel in fifty wider
    // than measured (so under Wine).
    auto roomFor = [](const SIZE& line) { return static_cast<int>(line.cx + line.cx / 16 + 2); };
    const std::wstring whole = WindowText(message);
    auto fits = [&](std::wstring_view candidate) {
        // The whole message is the one the box was too large for; measuring
        // it again would take the longest of all.
        if (candidate.data() == whole.data()) return false;
        const SIZE line = MeasuredLine(message, candidate);
        return roomFor(line) <= textWidth && std::max<int>(line.cy, iconHeight) <= bandHeight;
    };
    const std::wstring shown = FittedMessage(whole, fits);
    const SIZE line = MeasuredLine(message, shown);
    const SIZE size{std::min(roomFor(line), textWidth), line.cy};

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
