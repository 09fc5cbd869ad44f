// A control of a form: one child window with a name, its bounds in the form's
// unscrolled client area, its place in the tab order and a click event.
#pragma once

#include "Geometry.h"
#include "Layout.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace stvor::forms {

class Form;

// The layer builds its controls from the layout's own rows (Layout.h): their
// kinds, names and places as they stand, their UTF-8 texts made wide here.
using layout::ControlKind;
using layout::ControlLayout;
using layout::kNoTabStop;

// The child-window identifier of a control, so that a program driving the
// window from outside can find each control: the number at the end of its
// name plus 100 for an edit field, 200 for a label, 300 for a button (Edit1
// is 101, Label11 211, Button2 302).
int ControlId(ControlKind kind, const char* name);

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    HWND Handle() const { return handle_; }
    Form& Owner() const { return form_; }
    int TabOrder() const { return tabOrder_; }
    // Can take the focus by keyboard: a tab stop, visible and enabled.
    bool CanFocus() const;
    bool IsVisible() const;

    // In the form's client area as if it were not scrolled.
    Rect Bounds() const { return bounds_; }
    void SetBounds(Rect bounds);
    // Puts the window where the bounds and the form's scrolling place it.
    void Reposition();

    // The text the window holds right now, asked afresh every time.
    std::wstring Text() const;
    // Replaces the text and shows it at once; an equal text changes and
    // redraws nothing.
    void SetText(std::wstring_view text);

    std::function<void(Control& sender)> OnClick;
    void Click();

    // The control of a child window of some form, or nullptr.
    static Control* FromHandle(HWND handle);

protected:
    Control(Form& form, const ControlLayout& layout, Rect bounds);
    // Creates the window at the bounds, with the form's font.
    void CreateWindowFor(const wchar_t* windowClass, DWORD style, DWORD exStyle);
    virtual void FitToContent() {}
    virtual void TextChanged() {}
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class Form;
    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
    void Detach();

    // The procedure of the window's class; every control is subclassed so
    // the form sees its focus and the layer adds what the class lacks. The
    // window procedure is replaced (SetWindowLongPtr) rather than chained
    // with SetWindowSubclass, which belongs to the common controls library
    // that the program otherwise does without; each control has this one
    // subclass, put on at creation and taken off at WM_NCDESTROY.
    WNDPROC original_ = nullptr;
    Form& form_;
    std::string name_;
    ControlKind kind_;
    int tabOrder_;
    Rect bounds_;
    std::wstring initialText_;
    HWND handle_ = nullptr;
};

} // namespace stvor::forms
