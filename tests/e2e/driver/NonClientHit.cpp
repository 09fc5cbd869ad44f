/*
 * Asks the window what lies at each pixel along one row halfway up its title bar, and returns the
 * middle of the first unbroken run that answers with the wanted code.
 */
#include "NonClientHit.h"

namespace e2e {

std::optional<POINT> titleBarPoint(HWND window, int hitCode) {
    RECT rect{};
    GetWindowRect(window, &rect);
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The title bar lies between the window's top and its client area.
    const int y = (rect.top + client.top) / 2;
    int first = -1, last = -1;
    for (int x = rect.left; x < rect.right; ++x) {
        DWORD_PTR hit = 0;
        // WM_NCHITTEST takes screen coordinates. The time limit keeps a hung window from blocking
        // the driver.
        SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000,
                            &hit);
        if (static_cast<int>(hit) == hitCode) {
            if (first < 0) first = x;
            last = x;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0) return std::nullopt;
    // A run from 690 to 707 gives x = 698.
    return POINT{(first + last) / 2, y};
}

} // namespace e2e
