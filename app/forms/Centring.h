// Where a window of a given outer size stands when it is centred on a display.
#pragma once

#include "Geometry.h"

namespace stvor::forms {

// Top-left corner: half of each spare dimension, truncated, never negative.
Point CentredPosition(Size display, Size window);

} // namespace stvor::forms
