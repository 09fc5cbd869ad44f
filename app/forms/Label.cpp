#include "Label.h"

#include "DeviceContext.h"
#include "Form.h"
#include "TextInk.h"
#include "WindowClass.h"

namespace stvor::forms {

namespace {

constexpr wchar_t kLabelClass[] = L"StvorLabel";
// DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;

} // namespace

Label::Label(Form& form, const ControlLayout& layout, Rect bounds) : Control(form, layout, bounds) {
    // The control's own handling is its subclass.
    RegisterWindowClass(form.InstanceHandle(),
                        {kLabelClass, &DefWindowProcW, nullptr, LoadCursorW(nullptr, IDC_ARROW)});
    CreateWindowFor(kLabelClass, WS_VISIBLE | WS_CLIPSIBLINGS, 0);
}

void Label::FitToContent() {
    const std::wstring text = Text();
    RECT r{0, 0, 0, 0};
    int width = 0;
    {
        const DcWithFont dc(Handle(), Owner().Font());
        DrawTextW(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &r,
                  kTextFormat | DT_CALCRECT);
        // As wide as the letters are drawn, where they reach past the
        // measured width.
        width = DrawnTextWidth(dc.Handle(), Owner().Font(), text, kTextFormat,
                               {r.right - r.left, r.bottom - r.top});
    }
    Rect bounds = Bounds();
    bounds.width = width;
    bounds.height = r.bottom - r.top;
    SetBounds(bounds);
}

void Label::TextChanged() {
    FitToContent();
    // A new text of equal size leaves the rectangle unchanged, so the repaint must be requested
    // explicitly.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void Label::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    {
        // The font selection ends with this block, before EndPaint gives the device context back.
        const SelectedFont font(dc, Owner().Font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        const std::wstring text = Text();
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, kTextFormat);
    }
    EndPaint(Handle(), &ps);
}

LRESULT Label::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1; // the paint fills the whole rectangle
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return Control::HandleMessage(message, wParam, lParam);
    }
}

} // namespace stvor::forms
