#include "Form.h"

#include "Application.h"
#include "Centring.h"
#include "ControlKinds.h"
#include "DeviceContext.h"
#include "Scaling.h"
#include "TextCodec.h"
#include "WindowBinding.h"
#include "WindowClass.h"
#include "WindowError.h"
#include "WindowFont.h"

#include <algorithm>
#include <stdexcept>

namespace stvor::forms {

namespace {

constexpr int kScrollLine = 8;

int ScreenPixelsPerInch() {
    const DcWithFont screen(nullptr, nullptr);
    return GetDeviceCaps(screen.Handle(), LOGPIXELSY);
}

int HeightOfZero(HFONT font) {
    const DcWithFont screen(nullptr, font);
    SIZE size{};
    GetTextExtentPoint32W(screen.Handle(), L"0", 1, &size);
    return size.cy;
}

bool KeyHeld(int key) {
    return GetKeyState(key) < 0;
}

} // namespace

// The font first: its "0" decides whether the layout is scaled. A window the
// system will not create ends the construction; the members made so far go
// with it, in the reverse order.
Form::Form(Application& application, const wchar_t* windowClass, const layout::WindowLayout& layout,
           std::span<const ControlLayout> controls, BYTE textCharset)
    : application_(application),
      font_(CreateWindowFont(WideFromUtf8(layout.fontFace).c_str(),
                             ScaledFontHeight(layout.fontHeight, ScreenPixelsPerInch()),
                             textCharset)),
      textHeight_(HeightOfZero(font_.Handle())), outerSize_{layout.width, layout.height} {
    RegisterWindowClass(application.InstanceHandle(),
                        {windowClass, &BoundWindowProc<Form>, application.Icon(),
                         LoadCursorW(nullptr, IDC_ARROW),
                         reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    CreateWindowExW(0, windowClass, WideFromUtf8(layout.caption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, layout.left, layout.top, layout.width,
                    layout.height, application.Handle(), nullptr, application.InstanceHandle(),
                    this);
    if (!handle_) ThrowWindowError("the main window");
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(application.Icon()));
    SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(application.Icon()));
    BuildControls(controls);
}

Form::~Form() = default;

HINSTANCE Form::InstanceHandle() const {
    return application_.InstanceHandle();
}

void Form::BuildControls(std::span<const ControlLayout> controls) {
    for (const ControlLayout& row : controls) {
        const Rect bounds = ScaledBounds({row.left, row.top, row.width, row.height}, textHeight_);
        controls_.push_back(RowOf(row.kind).create(*this, row, bounds));
    }
    // A label lies beneath every field and button and never draws over one:
    // where a label fitted to a larger font reaches into a field, the field's
    // edge shows, whichever of the two the system happens to draw last.
    for (const auto& control : controls_)
        if (RowOf(control->Kind()).beneath)
            SetWindowPos(control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    built_ = true;
    UpdateScrollBars();
}

Control& Form::ControlNamed(std::string_view name) const {
    for (const auto& control : controls_)
        if (control->Name() == name) return *control;
    throw std::out_of_range("no control named " + std::string(name));
}

void Form::Show(bool maximized) {
    if (!shownBefore_) {
        shownBefore_ = true;
        const Point at = CentredPosition(
            {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, outerSize_);
        SetWindowPos(handle_, nullptr, at.x, at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(handle_, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    } else {
        ShowWindow(handle_, IsIconic(handle_) ? SW_RESTORE : SW_SHOW);
    }
    SetForegroundWindow(handle_);
}

void Form::Hide() {
    ShowWindow(handle_, SW_HIDE);
}

bool Form::IsShown() const {
    return IsWindowVisible(handle_) != FALSE;
}

std::vector<Control*> Form::TabCycle() const {
    std::vector<Control*> cycle;
    for (const auto& control : controls_)
        if (control->CanFocus()) cycle.push_back(control.get());
    std::stable_sort(cycle.begin(), cycle.end(), [](const Control* a, const Control* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return cycle;
}

void Form::RestoreFocus() {
    if (lastFocused_ && lastFocused_->CanFocus()) {
        SetFocus(lastFocused_->Handle());
        return;
    }
    const std::vector<Control*> cycle = TabCycle();
    if (!cycle.empty()) SetFocus(cycle.front()->Handle());
}

void Form::MoveFocus(Control* from, int step) {
    const std::vector<Control*> cycle = TabCycle();
    if (cycle.empty()) return;
    const auto at = std::find(cycle.begin(), cycle.end(), from);
    Control* target;
    if (at == cycle.end()) {
        target = step > 0 ? cycle.front() : cycle.back();
    } else {
        const auto count = static_cast<std::ptrdiff_t>(cycle.size());
        const auto index = ((at - cycle.begin()) + step + count) % count;
        target = cycle[static_cast<std::size_t>(index)];
    }
    SetFocus(target->Handle());
}

bool Form::PreTranslateKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    // The window acts on a key only while Alt is not held.
    if (KeyHeld(VK_MENU)) return false;
    Control* focused = Control::FromHandle(GetFocus());
    if (focused && &focused->Owner() != this) focused = nullptr;
    const bool onButton = focused && focused->Kind() == ControlKind::Button;
    switch (message.wParam) {
    case VK_TAB:
        if (!KeyHeld(VK_CONTROL)) MoveFocus(focused, KeyHeld(VK_SHIFT) ? -1 : 1);
        return true;
    case VK_LEFT:
    case VK_UP:
        if (!onButton) return false; // an edit field moves its caret
        MoveFocus(focused, -1);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        if (!onButton) return false;
        MoveFocus(focused, 1);
        return true;
    case VK_RETURN:
        // No button answers Enter unless it has the focus; an edit field
        // does not take it.
        if (onButton && !KeyHeld(VK_SHIFT) && !KeyHeld(VK_CONTROL)) focused->Click();
        return true;
    case VK_ESCAPE: return true; // no button cancels
    default: return false;
    }
}

void Form::ControlFocused(Control& control) {
    lastFocused_ = &control;
    ScrollIntoView(control);
}

void Form::ControlBoundsChanged() {
    if (built_) UpdateScrollBars();
}

Size Form::ClientSize() const {
    RECT client{};
    GetClientRect(handle_, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void Form::UpdateScrollBars() {
    if (updatingScrollBars_ || !handle_ || IsIconic(handle_)) return;
    updatingScrollBars_ = true;
    const Size bar{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
    // The client area as it would be without any scroll bar.
    Size client = ClientSize();
    if (bars_.vertical) client.width += bar.width;
    if (bars_.horizontal) client.height += bar.height;

    std::vector<Rect> visible;
    for (const auto& control : controls_)
        if (control->IsVisible()) visible.push_back(control->Bounds());
    extent_ = ControlsExtent(visible);
    const ScrollBars needed = NeededScrollBars(client, extent_, bar);
    const Size page{client.width - (needed.vertical ? bar.width : 0),
                    client.height - (needed.horizontal ? bar.height : 0)};

    if (needed.horizontal != bars_.horizontal) ShowScrollBar(handle_, SB_HORZ, needed.horizontal);
    if (needed.vertical != bars_.vertical) ShowScrollBar(handle_, SB_VERT, needed.vertical);
    bars_ = needed;

    // Where the user or the focus last scrolled to, as far as the new size
    // allows.
    Point offset{needed.horizontal ? std::clamp(chosenScroll_.x, 0, extent_.width - page.width) : 0,
                 needed.vertical ? std::clamp(chosenScroll_.y, 0, extent_.height - page.height)
                                 : 0};
    auto setRange = [this](int which, int extent, int pageSize, int position) {
        SCROLLINFO info{sizeof info,
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        extent - 1,
                        static_cast<UINT>(pageSize),
                        position,
                        0};
        SetScrollInfo(handle_, which, &info, TRUE);
    };
    if (needed.horizontal) setRange(SB_HORZ, extent_.width, page.width, offset.x);
    if (needed.vertical) setRange(SB_VERT, extent_.height, page.height, offset.y);
    ScrollTo(offset, false);
    updatingScrollBars_ = false;
}

// Every scrolling comes here, whatever asked for it: a scroll bar, the focus,
// a new size of the window, a control whose bounds changed. The client area's
// picture and the controls move as one: the system shifts the pixels of the
// whole client area, controls included, moves every control by the same
// distance and leaves only the uncovered strip to be drawn afresh. Moving the
// controls one by one instead lets each take along the pixels at its old
// place, which by then may show a control moved before it, and leaves them
// there as if they were its own picture.
void Form::ScrollTo(Point offset, bool chosen) {
    if (chosen) chosenScroll_ = offset;
    if (offset == scroll_) return;
    const int dx = scroll_.x - offset.x, dy = scroll_.y - offset.y;
    scroll_ = offset;
    if (bars_.horizontal) SetScrollPos(handle_, SB_HORZ, offset.x, TRUE);
    if (bars_.vertical) SetScrollPos(handle_, SB_VERT, offset.y, TRUE);
    if (IsWindowVisible(handle_) && !IsIconic(handle_)) {
        ScrollWindowEx(handle_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    } else {
        // Nothing is on the screen to move; the system scrolls no window
        // that it does not draw.
        for (const auto& control : controls_)
            control->Reposition();
    }
}

void Form::ScrollIntoView(const Control& control) {
    if (!bars_.horizontal && !bars_.vertical) return;
    const Size client = ClientSize();
    const Rect b = control.Bounds();
    auto axis = [](int offset, int low, int high, int page) {
        if (low < offset) return low;
        if (high > offset + page) return std::min(low, high - page);
        return offset;
    };
    Point offset = scroll_;
    if (bars_.horizontal) offset.x = axis(offset.x, b.left, b.Right(), client.width);
    if (bars_.vertical) offset.y = axis(offset.y, b.top, b.Bottom(), client.height);
    ScrollTo(offset);
}

void Form::OnScroll(int bar, WPARAM wParam) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(handle_, bar, &info)) return;
    int position = info.nPos;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= kScrollLine; break;
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    ScrollAlong(bar, position);
}

// To that position of the scroll bar, within its range.
void Form::ScrollAlong(int bar, int position) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(handle_, bar, &info)) return;
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    position = std::clamp(position, 0, last);
    Point offset = scroll_;
    (bar == SB_HORZ ? offset.x : offset.y) = position;
    ScrollTo(offset);
}

// The wheel scrolls as the scroll bar's arrows do, by as many lines a notch
// as the system's settings say (or a page a notch); Shift turns the wheel
// to the horizontal bar. Along an axis without a scroll bar it does nothing.
void Form::OnWheel(bool horizontal, WPARAM wParam) {
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if (!horizontal && (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT)) {
        horizontal = true;
        delta = -delta; // away from the user is to the left
    } else if (!horizontal) {
        delta = -delta; // away from the user is up
    }
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    int& rest = wheelRest_[horizontal ? 0 : 1];
    if (!(horizontal ? bars_.horizontal : bars_.vertical)) {
        rest = 0;
        return;
    }
    UINT perNotch = 3;
    SystemParametersInfoW(horizontal ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES, 0,
                          &perNotch, 0);
    if (perNotch == 0) return;
    // A turn back drops what the other way had left.
    if ((rest < 0) != (delta < 0)) rest = 0;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(handle_, bar, &info)) return;
    int pixels;
    if (perNotch == WHEEL_PAGESCROLL) {
        rest += delta;
        const int pages = rest / WHEEL_DELTA;
        rest -= pages * WHEEL_DELTA;
        pixels = pages * static_cast<int>(info.nPage);
    } else {
        const int lines = static_cast<int>(std::min<UINT>(perNotch, 1000));
        rest += delta * lines;
        const int scrolled = rest / WHEEL_DELTA;
        rest -= scrolled * WHEEL_DELTA;
        pixels = scrolled * kScrollLine;
    }
    if (pixels != 0) ScrollAlong(bar, info.nPos + pixels);
}

// After any change of size (maximising and restoring too) the scroll bars
// follow the new client area, and the control with the focus stays in view,
// so nothing is typed into a field the user cannot see.
void Form::OnSize(WPARAM wParam) {
    if (wParam == SIZE_MINIMIZED) {
        if (application_.MainForm() == this) application_.Minimize(); // other than by its button
        return;
    }
    UpdateScrollBars();
    if (lastFocused_ && !updatingScrollBars_) ScrollIntoView(*lastFocused_);
}

// The smallest window still shows its caption's buttons whole, and room
// below the caption for both scroll bars, which would otherwise be drawn
// over the caption.
void Form::OnGetMinMaxInfo(MINMAXINFO& info) const {
    const int frameX = GetSystemMetrics(SM_CXSIZEFRAME), frameY = GetSystemMetrics(SM_CYSIZEFRAME);
    // The icon, the three buttons and a little of the caption's text.
    const int captionButtons = 4 * GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXSMICON);
    const int width = 2 * frameX + captionButtons + GetSystemMetrics(SM_CXVSCROLL);
    const int height = 2 * frameY + GetSystemMetrics(SM_CYCAPTION) +
                       2 * GetSystemMetrics(SM_CYVSCROLL) + GetSystemMetrics(SM_CYHSCROLL);
    info.ptMinTrackSize.x = std::max<LONG>(info.ptMinTrackSize.x, width);
    info.ptMinTrackSize.y = std::max<LONG>(info.ptMinTrackSize.y, height);
}

LRESULT Form::OnActivate(WPARAM wParam, LPARAM lParam) {
    const bool activated = LOWORD(wParam) != WA_INACTIVE;
    const bool minimized = HIWORD(wParam) != 0;
    if (activated && !minimized) {
        // The focus goes back to the control that had it, or at first to the
        // first control in tab order.
        RestoreFocus();
        return 0;
    }
    return DefWindowProcW(handle_, WM_ACTIVATE, wParam, lParam);
}

LRESULT Form::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && lParam)
        if (Control* control = Control::FromHandle(reinterpret_cast<HWND>(lParam)))
            control->Click();
    return 0;
}

LRESULT Form::OnSysCommand(WPARAM wParam, LPARAM lParam) {
    // Minimising the main window minimises the program as a whole.
    if ((wParam & 0xFFF0) == SC_MINIMIZE && application_.MainForm() == this) {
        application_.Minimize();
        return 0;
    }
    return DefWindowProcW(handle_, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE: return OnActivate(wParam, lParam);
    case WM_SETFOCUS: RestoreFocus(); return 0;
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_SIZE: OnSize(wParam); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, wParam); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, wParam); return 0;
    case WM_MOUSEWHEEL: OnWheel(false, wParam); return 0;
    case WM_MOUSEHWHEEL: OnWheel(true, wParam); return 0;
    case WM_CLOSE: application_.FormClosed(*this); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wParam) application_.Terminate();
        return 0;
    default: return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

} // namespace stvor::forms
