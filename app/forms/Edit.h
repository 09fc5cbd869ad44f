// A one-line edit field: the system's edit control with a sunken edge, its
// height given by its font. A field that takes the focus other than by a left
// mouse click gets its whole text selected, so typing replaces it.
#pragma once

#include "Control.h"

namespace stvor::forms {

class Edit : public Control {
public:
    Edit(Form& form, const ControlLayout& layout, Rect bounds);

private:
    void FitToContent() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool focusByMouse_ = false;
};

} // namespace stvor::forms
