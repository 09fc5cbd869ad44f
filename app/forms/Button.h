// A push button: the system's button control. It clicks on a press and
// release of the left mouse button, on Space, and (through the form) on Enter
// while it has the focus; while focused it shows as the button Enter presses.
#pragma once

#include "Control.h"

namespace stvor::forms {

class Button : public Control {
public:
    Button(Form& form, const ControlLayout& layout, Rect bounds);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace stvor::forms
