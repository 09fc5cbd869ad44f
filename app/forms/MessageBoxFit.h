// A message box that the system made larger than the screen, made to fit.
#pragma once

#include <windows.h>

namespace stvor::forms {

// Leaves a box that lies within `work` (screen coordinates) exactly as the
// system made it. A larger one gets its message shortened in the middle of
// the quoted part (FittedMessage) to the longest text that fits, and its
// parts are laid out anew around that text: the icon and the text side by
// side, centred on one another, the buttons below, centred in the box. The
// box is not moved; placing it is the caller's.
void FitMessageBoxInto(HWND box, const RECT& work);

} // namespace stvor::forms
