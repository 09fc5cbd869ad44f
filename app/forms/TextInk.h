// Where a text's letters really reach when the system draws them. A face's
// advance widths, which the system's measuring gives, need not hold its
// glyphs: a substitute outline face scaled up (Wine's Tahoma at 14 pixels)
// draws its last letters several pixels past the measured width, and a box
// cut at that width cuts them off.
#pragma once

#include <windows.h>

#include <string_view>

namespace stvor::forms {

// The width from the left edge to one past the rightmost pixel that DrawTextW
// with `format` (one line, left-aligned) paints for `text` in `font`, drawn on
// a bitmap like `reference`'s; at least `measured`, the width measuring gave.
int DrawnTextWidth(HDC reference, HFONT font, std::wstring_view text, UINT format, SIZE measured);

} // namespace stvor::forms
