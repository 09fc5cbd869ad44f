/*
 * Registers a window class only when the lookup by name and instance fails, so every window can
 * ask for its class before being created.
 */
#include "WindowClass.h"

namespace stvor::forms {

void RegisterWindowClass(HINSTANCE instance, const WindowClass& windowClass) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, windowClass.name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowClass.procedure;
    wc.hInstance = instance;
    wc.hIcon = windowClass.icon;
    wc.hCursor = windowClass.cursor;
    wc.hbrBackground = windowClass.background;
    wc.lpszClassName = windowClass.name;
    RegisterClassExW(&wc);
}

} // namespace stvor::forms
