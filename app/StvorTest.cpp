// The test build of Stvor: the shipped program's own main program, with the
// one thing a user cannot do to it: make its start-up fail. The end-to-end
// tests ask for a fault by the environment variable STVOR_TEST_STARTUP_FAULT
// and watch it end the program with its report. Never shipped.
//
//   window    the system refuses to create the main window
//   zero      a fault of the calculations' family (a division by zero)
//   standard  a standard library fault with a message of its own
//   foreign   a fault of a type of no family the program knows
#include "Faults.h"
#include "MainProgram.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The main window's class, which the refusal picks out.
constexpr std::wstring_view kMainWindowClass = L"TForm1";

HHOOK refusalHook = nullptr;

// Refuses the creation of the main window, then steps aside, so the fault's
// own box can still be shown.
LRESULT CALLBACK RefuseMainWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool named = HIWORD(reinterpret_cast<ULONG_PTR>(create->lpszClass)) != 0;
        if (named && create->lpszClass == kMainWindowClass) {
            UnhookWindowsHookEx(refusalHook);
            refusalHook = nullptr;
            return 1;
        }
    }
    return CallNextHookEx(refusalHook, code, wParam, lParam);
}

// Not derived from any fault class the program knows.
struct ForeignFault {
    int code;
};

std::wstring RequestedFault() {
    wchar_t value[32] = {};
    const DWORD length = GetEnvironmentVariableW(L"STVOR_TEST_STARTUP_FAULT", value, 32);
    return length < 32 ? std::wstring(value, length) : std::wstring();
}

void ProvokeStartupFault() {
    const std::wstring fault = RequestedFault();
    if (fault == L"window")
        refusalHook = SetWindowsHookExW(WH_CBT, &RefuseMainWindow, nullptr, GetCurrentThreadId());
    else if (fault == L"zero")
        throw stvor::EZeroDivide();
    else if (fault == L"standard")
        throw std::runtime_error("Provoked by the test build");
    else if (fault == L"foreign")
        throw ForeignFault{7};
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return stvor::RunMainProgram(instance, &ProvokeStartupFault);
}
