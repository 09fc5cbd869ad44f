#pragma once
#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace e2e {

// Real input through SendInput: it goes to whichever window has the focus,
// through the same queue as a person's keyboard and mouse.

void pressKey(WORD virtualKey);
// Holds the modifiers (VK_SHIFT, VK_CONTROL, VK_MENU), presses the key, lets go.
void pressChord(std::initializer_list<WORD> modifiers, WORD virtualKey);
// Types each character as a Unicode keystroke (VK_PACKET), whatever the layout.
void typeText(std::wstring_view text);

void moveMouseTo(POINT screen);
void clickAt(POINT screen);
// The left button alone, for a drag: pressed at one place, let go at another.
void pressLeftButton(POINT screen);
void releaseLeftButton(POINT screen);

// Turns the mouse wheel where the mouse is: `delta` in the system's units,
// WHEEL_DELTA (120) a notch, positive away from the user (or to the right,
// for the horizontal wheel); the modifiers held meanwhile.
void turnWheel(int delta, bool horizontal = false, std::initializer_list<WORD> modifiers = {});

POINT centreOf(const RECT& screenRect);

} // namespace e2e
