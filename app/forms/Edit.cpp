#include "Edit.h"

#include "DeviceContext.h"
#include "Form.h"

namespace stvor::forms {

Edit::Edit(Form& form, const ControlLayout& layout, Rect bounds) : Control(form, layout, bounds) {
    CreateWindowFor(L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0); // no limit beyond the system's own
}

void Edit::FitToContent() {
    // The font's line, a margin of 2 pixels above and below it, and the
    // sunken edge: 21 pixels for a font 13 pixels high.
    TEXTMETRICW metrics{};
    GetTextMetricsW(DcWithFont(Handle(), Owner().Font()).Handle(), &metrics);
    Rect bounds = Bounds();
    bounds.height = metrics.tmHeight + 4 + 2 * GetSystemMetrics(SM_CYEDGE);
    SetBounds(bounds);
}

LRESULT Edit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        focusByMouse_ = true;
        const LRESULT result = Control::HandleMessage(message, wParam, lParam);
        focusByMouse_ = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = Control::HandleMessage(message, wParam, lParam);
        if (!focusByMouse_) SendMessageW(Handle(), EM_SETSEL, 0, -1);
        return result;
    }
    default: return Control::HandleMessage(message, wParam, lParam);
    }
}

} // namespace stvor::forms
