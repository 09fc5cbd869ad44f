// A top-level window holding a fixed layout of controls: it scales the layout
// to the screen once, centres itself at its first showing, runs the keyboard
// between its controls, scrolls when its client area is smaller than the
// extent of the controls, and routes each button's click to its handler.
#pragma once

#include "Control.h"
#include "ScrollExtent.h"
#include "WindowBinding.h"
#include "WindowFont.h"

#include <windows.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace stvor::forms {

class Application;

class Form {
public:
    // The window and its controls as the layout has them; `textCharset` is
    // the script of the layout's texts, which the window's font must draw.
    Form(Application& application, const wchar_t* windowClass, const layout::WindowLayout& layout,
         std::span<const ControlLayout> controls, BYTE textCharset);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Handle() const { return handle_; }
    HINSTANCE InstanceHandle() const;
    HFONT Font() const { return font_.Handle(); }
    // The height of "0" in the window font, which scaled the layout.
    int TextHeight() const { return textHeight_; }

    // Throws std::out_of_range for a name the layout does not hold.
    Control& ControlNamed(std::string_view name) const;
    template <class T> T& Named(std::string_view name) const {
        return dynamic_cast<T&>(ControlNamed(name));
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // The first showing centres the window on the primary display.
    void Show(bool maximized = false);
    void Hide();
    bool IsShown() const;

    // The keyboard between the controls: Tab and Shift+Tab around the tab
    // order, arrows on a focused button, Enter on a focused button, and Enter
    // and Esc running nothing elsewhere. True when the key was taken here.
    bool PreTranslateKey(const MSG& message);

    // Scrolling moves every control by this offset.
    Point ScrollOffset() const { return scroll_; }
    ScrollBars ScrollBarsShown() const { return bars_; }

    // Told by the controls.
    void ControlFocused(Control& control);
    void ControlBoundsChanged();

private:
    template <class Owner> friend LRESULT CALLBACK BoundWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    void OnScroll(int bar, WPARAM wParam);
    void OnWheel(bool horizontal, WPARAM wParam);
    void OnSize(WPARAM wParam);
    void OnGetMinMaxInfo(MINMAXINFO& info) const;

    void BuildControls(std::span<const ControlLayout> controls);
    std::vector<Control*> TabCycle() const;
    void RestoreFocus();
    void MoveFocus(Control* from, int step);
    void UpdateScrollBars();
    void ScrollIntoView(const Control& control);
    // `chosen`: asked for by the user or the focus, so the window goes back
    // to it when a larger window has scrolled it back for a while.
    void ScrollTo(Point offset, bool chosen = true);
    void ScrollAlong(int bar, int position);
    Size ClientSize() const;

    // In the order of building, so that going, or a construction that fails
    // half way, undoes it in the reverse order: the window with the windows
    // of its controls (the last member), the control objects, the font.
    Application& application_;
    stvor::forms::Font font_;
    int textHeight_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* lastFocused_ = nullptr;
    bool shownBefore_ = false;
    bool built_ = false;
    Size outerSize_;
    Point scroll_;
    Point chosenScroll_;
    // What the wheel has turned along each axis and not yet scrolled by:
    // a wheel of fine steps scrolls a line only once they add up to one.
    int wheelRest_[2] = {0, 0};
    Size extent_;
    ScrollBars bars_;
    bool updatingScrollBars_ = false;
    OwnedWindow handle_;
};

} // namespace stvor::forms
