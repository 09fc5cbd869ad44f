/*
 * Tests the condition first and once more after the deadline, so a late success still counts.
 */
#include "Wait.h"

#include <windows.h>

namespace e2e {

bool waitUntil(const std::function<bool()>& condition, unsigned timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return condition();
        Sleep(2);
    }
}

} // namespace e2e
