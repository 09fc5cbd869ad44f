// The font of a form, chosen so that the script of its texts can be drawn
// whatever the system's code page.
#pragma once

#include <windows.h>

namespace stvor::forms {

// `face` at `height` (negative: character height in pixels). Where the face
// the system picks for the default character set cannot draw `charset` (a
// Western bitmap "MS Sans Serif" for Cyrillic, say), the first of the face
// itself and a few common faces that the system really has in `charset` is
// taken; failing all, whatever the system picks for `charset`.
HFONT CreateWindowFont(const wchar_t* face, int height, BYTE charset);

} // namespace stvor::forms
