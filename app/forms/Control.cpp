/*
 * Wraps one system control as a child window of the form and puts SubclassProc in front of the
 * control's own window procedure. A window property leads from the handle back to the object;
 * messages then pass through HandleMessage, which hands on to the original procedure what it does
 * not take itself. Bounds are kept in the form's unscrolled coordinates, and the scroll offset is
 * subtracted only when the window is placed.
 */
#include "Control.h"

#include "ControlKinds.h"
#include "Form.h"
#include "Guard.h"
#include "TextCodec.h"
#include "WindowError.h"

namespace stvor::forms {

namespace {
constexpr wchar_t kControlProperty[] = L"StvorControl";
}

// The digits at the end of the name are added to the kind's base: "Label10" gives base + 10. A
// name without final digits gives the base itself.
int ControlId(ControlKind kind, const char* name) {
    const std::string_view text(name);
    const auto digits = text.find_last_not_of("0123456789") + 1;
    int number = 0;
    for (char c : text.substr(digits))
        number = number * 10 + (c - '0');
    return RowOf(kind).idBase + number;
}

Control::Control(Form& form, const ControlLayout& layout, Rect bounds)
    : form_(form), name_(layout.name), kind_(layout.kind), tabOrder_(layout.tabOrder),
      bounds_(bounds), initialText_(WideFromUtf8(layout.text)) {}

// Detaching comes first, so the messages of the destruction no longer reach an object whose
// derived part is already gone. Detach clears handle_, hence the copy.
Control::~Control() {
    if (handle_) {
        HWND handle = handle_;
        Detach();
        DestroyWindow(handle);
    }
}

void Control::CreateWindowFor(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    const Point offset = form_.ScrollOffset();
    handle_ = CreateWindowExW(
        exStyle, windowClass, initialText_.c_str(), style | WS_CHILD, bounds_.left - offset.x,
        bounds_.top - offset.y, bounds_.width, bounds_.height, form_.Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(kind_, name_.c_str()))),
        form_.InstanceHandle(), this);
    if (!handle_) ThrowWindowError(name_.c_str());
    // The property must be set before the procedure is swapped, because SubclassProc finds the
    // object through it.
    SetPropW(handle_, kControlProperty, this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font()), FALSE);
    original_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle_, GWLP_WNDPROC));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
    FitToContent();
}

Control* Control::FromHandle(HWND handle) {
    return handle ? static_cast<Control*>(GetPropW(handle, kControlProperty)) : nullptr;
}

void Control::Detach() {
    if (!handle_) return;
    // Restored only while ours is still the current procedure; one installed over it later stays
    // in place.
    if (GetWindowLongPtrW(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassProc))
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropW(handle_, kControlProperty);
    handle_ = nullptr;
}

bool Control::IsVisible() const {
    // Reads the control's own style bit, so a shown control counts as visible even while its form
    // is hidden.
    return handle_ && (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Control::CanFocus() const {
    return tabOrder_ != kNoTabStop && IsVisible() && IsWindowEnabled(handle_);
}

void Control::SetBounds(Rect bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    Reposition();
    form_.ControlBoundsChanged();
}

void Control::Reposition() {
    // With a left edge of 100 and an offset of 30 the window stands at 70; bounds_ stays 100.
    const Point offset = form_.ScrollOffset();
    SetWindowPos(handle_, nullptr, bounds_.left - offset.x, bounds_.top - offset.y, bounds_.width,
                 bounds_.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring Control::Text() const {
    const int length = GetWindowTextLengthW(handle_);
    // One unit more than the length, for the terminating null; the resize then drops it, and
    // leaves an empty text if nothing was copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void Control::SetText(std::wstring_view text) {
    // An unchanged text causes neither TextChanged nor a redraw.
    if (Text() == text) return;
    // A view need not end in a null, which the system call requires.
    const std::wstring terminated(text);
    SetWindowTextW(handle_, terminated.c_str());
    TextChanged();
    // Shown at once, not only at the next quiet moment of the loop.
    RedrawWindow(form_.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Control::Click() {
    if (OnClick) OnClick(*this);
}

LRESULT Control::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(original_, handle_, message, wParam, lParam);
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        // The system's control takes the focus before the form hears of it.
        const LRESULT result = CallOriginal(message, wParam, lParam);
        form_.ControlFocused(*this);
        return result;
    }
    // No control here scrolls: the wheel over any of them, or while one of
    // them has the focus, scrolls the form (the system's edit field would
    // take it and do nothing).
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL)
        return SendMessageW(form_.Handle(), message, wParam, lParam);
    return CallOriginal(message, wParam, lParam);
}

LRESULT CALLBACK Control::SubclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Control* control = FromHandle(handle);
    if (!control) return DefWindowProcW(handle, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Detach clears handle_, which CallOriginal depends on, so the last message goes to the
        // saved procedure directly.
        const WNDPROC original = control->original_;
        control->Detach();
        return CallWindowProcW(original, handle, message, wParam, lParam);
    }
    return Guarded([&]() -> LRESULT { return control->HandleMessage(message, wParam, lParam); });
}

} // namespace stvor::forms
