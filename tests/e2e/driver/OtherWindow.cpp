/*
 * Creates a plain captioned window, shows it without taking the focus, and later brings it to the
 * foreground by real clicks. The messages those clicks cause are handled only while the object
 * pumps. It must be created, used and destroyed on one thread, since a thread can pump and destroy
 * only its own windows.
 */
#include "OtherWindow.h"

#include "Input.h"

#include <stdexcept>

namespace e2e {

namespace {

constexpr wchar_t otherWindowClass[] = L"StvorE2eOtherWindow";

void registerClass() {
    WNDCLASSW wc{};
    // A class name can be registered only once per module, so a second object uses the class left
    // by the first.
    if (GetClassInfoW(GetModuleHandleW(nullptr), otherWindowClass, &wc)) return;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    // A system colour used as a class brush is given as its index plus one, which keeps index 0
    // distinct from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = otherWindowClass;
    RegisterClassW(&wc);
}

} // namespace

OtherWindow::OtherWindow() {
    registerClass();
    handle_ = CreateWindowExW(0, otherWindowClass, L"Another program", WS_OVERLAPPED | WS_CAPTION,
                              0, 0, 240, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!handle_) throw std::runtime_error("cannot create a window of the driver's own");
    ShowWindow(handle_, SW_SHOWNOACTIVATE);
    pump();
}

OtherWindow::~OtherWindow() {
    DestroyWindow(handle_);
    pump();
}

void OtherWindow::pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool OtherWindow::activateByClick(unsigned timeoutMs) {
    RECT client{};
    GetClientRect(handle_, &client);
    MapWindowPoints(handle_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // A window just created may not be on the X server's screen yet, and
    // then the activation a click gives it is taken back: click again.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // The body runs before the deadline is checked, so at least one click is made even with a
    // timeout of 0. Each click gets up to 300 ms to take effect, which allows about ten within the
    // default 3000.
    do {
        clickAt(centreOf(client));
        if (pumpUntil([&] { return GetForegroundWindow() == handle_; }, 300)) return true;
    } while (GetTickCount64() < deadline);
    return false;
}

} // namespace e2e
