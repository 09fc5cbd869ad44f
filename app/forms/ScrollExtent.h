// Which scroll bars a window needs for the extent of its controls.
#pragma once

#include "Geometry.h"

#include <span>

namespace stvor::forms {

struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    friend bool operator==(const ScrollBars&, const ScrollBars&) = default;
};

// The largest right and bottom edges over the given bounds (0 when none).
Size ControlsExtent(std::span<const Rect> bounds);

// `client` is the client area measured without scroll bars; `bar` holds the
// width of a vertical bar and the height of a horizontal one. A bar takes room
// from the client area, so one bar can make the other necessary.
ScrollBars NeededScrollBars(Size client, Size extent, Size bar);

} // namespace stvor::forms
