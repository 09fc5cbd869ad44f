/*
 * Measures how far controls reach from the origin and decides which scroll bars that calls for.
 */
#include "ScrollExtent.h"

#include <algorithm>

namespace stvor::forms {

Size ControlsExtent(std::span<const Rect> bounds) {
    Size extent;
    for (const Rect& r : bounds) {
        extent.width = std::max(extent.width, r.Right());
        extent.height = std::max(extent.height, r.Bottom());
    }
    return extent;
}

ScrollBars NeededScrollBars(Size client, Size extent, Size bar) {
    ScrollBars bars{client.width < extent.width, client.height < extent.height};
    // With client 100 by 100, extent 120 by 90 and bars of 17, the horizontal bar leaves 83 of
    // height, below 90, so both are needed.
    if (bars.horizontal && !bars.vertical)
        bars.vertical = client.height - bar.height < extent.height;
    if (bars.vertical && !bars.horizontal)
        bars.horizontal = client.width - bar.width < extent.width;
    return bars;
}

} // namespace stvor::forms
