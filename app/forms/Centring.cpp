/*
 * Halves the spare room on each axis: a width of 301 on 800 gives 249, an oversized window 0.
 */
#include "Centring.h"

namespace stvor::forms {

Point CentredPosition(Size display, Size window) {
    auto half = [](int spare) { return spare < 0 ? 0 : spare / 2; };
    return {half(display.width - window.width), half(display.height - window.height)};
}

} // namespace stvor::forms
