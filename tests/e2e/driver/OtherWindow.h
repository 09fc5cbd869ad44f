#pragma once
#include "Wait.h"
#include <windows.h>

namespace e2e {

// A top-level window of the driver's own, standing for another program's
// window that a person clicks into while the program under test runs. Its
// thread pumps its messages while it waits, since the window is activated
// through them.
class OtherWindow {
public:
    // Visible, not active, at the top-left corner of the screen, clear of
    // the centred main window.
    OtherWindow();
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    HWND handle() const { return handle_; }
    // Clicks into the window and waits until it is the foreground window.
    bool activateByClick(unsigned timeoutMs = patienceMs);
    // Handles this thread's messages until the condition holds.
    template <typename Condition>
    bool pumpUntil(Condition condition, unsigned timeoutMs = patienceMs) {
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        for (;;) {
            pump();
            if (condition()) return true;
            if (GetTickCount64() >= deadline) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
        }
    }

private:
    static void pump();
    HWND handle_ = nullptr;
};

} // namespace e2e
