/*
 * Lets the system's button do the work and only switches its style with the focus, so that the
 * focused button is drawn as the default one.
 */
#include "Button.h"

namespace stvor::forms {

Button::Button(Form& form, const ControlLayout& layout, Rect bounds)
    : Control(form, layout, bounds) {
    CreateWindowFor(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0);
}

LRESULT Button::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
        // This message comes back through HandleMessage and takes the default branch, so it does
        // not recurse further.
        SendMessageW(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return Control::HandleMessage(message, wParam, lParam);
    case WM_KILLFOCUS:
        SendMessageW(Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        return Control::HandleMessage(message, wParam, lParam);
    default: return Control::HandleMessage(message, wParam, lParam);
    }
}

} // namespace stvor::forms
