// The window procedure of a window that an object of the layer stands behind
// (the application window, a form). The object is bound at WM_NCCREATE, its
// pointer coming with the creation parameters, and kept in the window's user
// data; every later message goes to its HandleMessage inside the guard; the
// binding is dropped at WM_NCDESTROY, so no message reaches a dead object.
#pragma once

#include "Guard.h"

#include <windows.h>

namespace stvor::forms {

// The handle of a window that an object owns: the window is destroyed with
// the object, unless the system has destroyed it before.
class OwnedWindow {
public:
    OwnedWindow() = default;
    // The window's last messages still find the handle here, until its
    // WM_NCDESTROY clears it.
    ~OwnedWindow() {
        if (handle_) DestroyWindow(handle_);
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    // Set at WM_NCCREATE, cleared at WM_NCDESTROY (BoundWindowProc).
    OwnedWindow& operator=(HWND handle) {
        handle_ = handle;
        return *this;
    }
    operator HWND() const { return handle_; }

private:
    HWND handle_ = nullptr;
};

template <class Owner>
LRESULT CALLBACK BoundWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->handle_ = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!owner) return DefWindowProcW(handle, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
        owner->handle_ = nullptr;
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    return Guarded([&]() -> LRESULT { return owner->HandleMessage(message, wParam, lParam); });
}

} // namespace stvor::forms
