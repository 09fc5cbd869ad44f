#pragma once
#include <windows.h>

#include <optional>

namespace e2e {

// A point of the window's title bar where the window itself reports the part
// `hitCode` (HTCLOSE, HTMINBUTTON, HTSYSMENU...), found by asking it with
// WM_NCHITTEST across the bar: where a person would click, whatever sizes the
// system gives the frame and the buttons.
std::optional<POINT> titleBarPoint(HWND window, int hitCode);

} // namespace e2e
