// The window classes of the layer's own windows: the application window, the
// forms and the labels.
#pragma once

#include <windows.h>

namespace stvor::forms {

struct WindowClass {
    const wchar_t* name;
    WNDPROC procedure;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr; // none: the window paints all of itself
};

// Registers the class for the instance, once: a class registered before,
// by an earlier window of the same kind, is left as it is.
void RegisterWindowClass(HINSTANCE instance, const WindowClass& windowClass);

} // namespace stvor::forms
