// Adapting a layout drawn at 96 pixels per inch, with a window font whose "0"
// is 13 pixels high, to the screen and font it actually meets.
#pragma once

#include "Geometry.h"

namespace stvor::forms {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// numerator / denominator rounded to the nearest integer, halves away from
// zero; denominator > 0.
int DivideRounded(long long numerator, long long denominator);

// The window font's height (negative: character height in pixels) on a screen
// of `pixelsPerInch`, for a font stored as `designHeight` at 96 pixels per
// inch. A stored font equal to the platform's 8-point default at that
// resolution stays as it is, which keeps -11 from 95 to 103 pixels per inch.
int ScaledFontHeight(int designHeight, int pixelsPerInch);

// A control's bounds for a window font whose "0" is `textHeight` pixels high:
// left, top, right and bottom edges each scaled by textHeight / 13.
Rect ScaledBounds(Rect design, int textHeight);

} // namespace stvor::forms
