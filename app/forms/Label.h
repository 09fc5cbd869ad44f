// A text on the form's background: one line, as wide and high as its text
// (wider where the face draws its letters past their measured width),
// its rectangle filled with the button-face colour. It takes no focus and lets
// the mouse through to the form.
#pragma once

#include "Control.h"

namespace stvor::forms {

class Label : public Control {
public:
    Label(Form& form, const ControlLayout& layout, Rect bounds);

private:
    // Keeps left and top and takes the size of the text; the form redraws
    // what the old rectangle no longer covers.
    void FitToContent() override;
    void TextChanged() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();
};

} // namespace stvor::forms
