// A message box that the system made larger than the screen, made to fit.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace stvor::forms {

// The message as it may go to the system's message box on a monitor whose
// work area is `work`: whole where its lines, wrapped as the box wraps them
// in the system's message font, fill no more than most of that height; else
// shortened in the middle of its quoted part (FittedMessage) until they do.
// The system lays out a box for the whole text first, and one far taller than
// any screen it cuts off at some 32,700 pixels, its text and button then lying
// outside it where nothing can be seen or reached.
std::wstring MessageForScreen(std::wstring_view message, const RECT& work);

// Leaves a box that lies within `work` (screen coordinates) exactly as the
// system made it. A larger one gets its message shortened in the middle of
// the quoted part (FittedMessage) to the longest text that fits, its lines
// wrapped as the box draws them, and its parts are laid out anew around that
// text: the icon and the text side by side, centred on one another, the
// buttons below, centred in the box. The box is not moved; placing it is the
// caller's.
void FitMessageBoxInto(HWND box, const RECT& work);

} // namespace stvor::forms
