#include "Application.h"

#include "AppTitle.h"
#include "FaultText.h"
#include "Guard.h"
#include "MessageBoxFit.h"
#include "TextCodec.h"
#include "WindowBinding.h"
#include "WindowClass.h"
#include "WindowError.h"

#include "Faults.h"

namespace stvor::forms {

namespace {

constexpr wchar_t kApplicationClass[] = L"StvorApplication";
Application* theApplication = nullptr;

// A message box is centred on the monitor of the window that was active when
// the fault came; the box's own placement follows its owner, which is hidden.
// Its text is shortened before the box is made, so that the system lays out
// no box far taller than that monitor; a box larger than the monitor's work
// area all the same is made to fit it. Both
// once the box has laid itself out, when its WM_INITDIALOG has returned, and
// before it is shown.
HHOOK placementHook = nullptr;
HMONITOR placementMonitor = nullptr;

LRESULT CALLBACK PlaceMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_INITDIALOG) {
        HWND box = sent->hwnd;
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring_view(className) == L"#32770") {
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            RECT r{};
            if (GetMonitorInfoW(placementMonitor, &monitor)) {
                const RECT& work = monitor.rcWork;
                FitMessageBoxInto(box, work);
                if (GetWindowRect(box, &r)) {
                    const int width = r.right - r.left, height = r.bottom - r.top;
                    SetWindowPos(box, nullptr, work.left + (work.right - work.left - width) / 2,
                                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
            }
            UnhookWindowsHookEx(placementHook);
            placementHook = nullptr;
            return 0;
        }
    }
    return CallNextHookEx(placementHook, code, wParam, lParam);
}

struct EnabledWindows {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectEnabled(HWND window, LPARAM data) {
    auto* collected = reinterpret_cast<EnabledWindows*>(data);
    if (window != collected->except && IsWindowVisible(window) && IsWindowEnabled(window))
        collected->windows.push_back(window);
    return TRUE;
}

} // namespace

void ShowFault(std::string_view message) noexcept {
    try {
        if (theApplication) theApplication->ReportFault(message);
    } catch (...) {
        // Nothing is left to show a fault of the fault display with.
    }
}

Application::Application(HINSTANCE instance) : instance_(instance) {
    title_ = ExecutableTitle();
    icon_ = LoadIconW(instance_, L"MAINICON");
    if (!icon_) icon_ = LoadIconW(nullptr, IDI_APPLICATION);

    RegisterWindowClass(instance_, {kApplicationClass, &BoundWindowProc<Application>, icon_});
    // Top-level and of zero size, so it never shows a frame of its own but
    // carries the taskbar button of the whole program.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
    CreateWindowExW(0, kApplicationClass, title_.c_str(),
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0,
                    0, nullptr, nullptr, instance_, this);
    if (!handle_) ThrowWindowError("the application window");
    // The taskbar button's menu: Restore, Minimize and Close.
    HMENU menu = GetSystemMenu(handle_, FALSE);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
    // Only an object that was made whole shows faults: one whose window the
    // system refused is gone with the exception, and must not be reached.
    theApplication = this;
}

Application::~Application() {
    forms_.clear();
    if (handle_) DestroyWindow(handle_);
    if (theApplication == this) theApplication = nullptr;
}

void Application::Run() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show =
        (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    if (show == SW_SHOWMINNOACTIVE) {
        // Only the taskbar button; the main form shows when it is restored.
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
    } else {
        ShowWindow(handle_, SW_SHOWNA);
        if (Form* main = MainForm()) main->Show(show == SW_SHOWMAXIMIZED);
    }

    MSG message{};
    while (!terminated_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            terminated_ = true; // the quit message
            break;
        }
        Guarded([&] {
            if (!PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        });
    }
}

bool Application::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || !message.hwnd) return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (const auto& form : forms_)
        if (form->Handle() == root) return form->PreTranslateKey(message);
    return false;
}

void Application::RequestQuit() {
    PostQuitMessage(0);
}

void Application::Terminate() {
    terminated_ = true;
    // Wakes the loop, which may be waiting for a message when the system
    // ends the session.
    PostMessageW(handle_, WM_NULL, 0, 0);
}

void Application::FormClosed(Form& form) {
    if (&form == MainForm())
        RequestQuit();
    else
        form.Hide();
}

// The most characters of a field's text that a fault box is given. The
// system's box cannot hold every length (Wine 10 shows an empty box for a
// megabyte), and a box of this many is larger than any screen, so it is made
// to fit all the same and shows what it would show of the whole text.
constexpr std::size_t kMostCharactersForTheBox = 65536;

void Application::ReportFault(std::string_view message) {
    const std::wstring text =
        ShortenedInTheMiddle(WideFromUtf8(stvor::WithFullStop(message)), kMostCharactersForTheBox);
    HWND active = GetActiveWindow();

    // The system disables only the box's owner, which is hidden: every other
    // window of the program is disabled here, so no click reaches it.
    EnabledWindows enabled{handle_, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectEnabled, reinterpret_cast<LPARAM>(&enabled));
    for (HWND window : enabled.windows)
        EnableWindow(window, FALSE);

    placementMonitor = MonitorFromWindow(active ? active : handle_, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const std::wstring shown =
        GetMonitorInfoW(placementMonitor, &monitor) ? MessageForScreen(text, monitor.rcWork) : text;
    placementHook =
        SetWindowsHookExW(WH_CALLWNDPROCRET, &PlaceMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxW(handle_, shown.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
    if (placementHook) {
        UnhookWindowsHookEx(placementHook);
        placementHook = nullptr;
    }

    for (HWND window : enabled.windows)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active && IsWindow(active)) SetActiveWindow(active);
}

void Application::Minimize() {
    if (Form* main = MainForm()) main->Hide();
    ShowWindow(handle_, SW_MINIMIZE);
}

void Application::Restore() {
    ShowWindow(handle_, SW_RESTORE);
    if (Form* main = MainForm()) main->Show();
}

LRESULT Application::OnSysCommand(WPARAM wParam, LPARAM lParam) {
    switch (wParam & 0xFFF0) {
    case SC_MINIMIZE: Minimize(); return 0;
    case SC_RESTORE: Restore(); return 0;
    case SC_CLOSE:
        if (Form* main = MainForm()) SendMessageW(main->Handle(), WM_CLOSE, 0, 0);
        return 0;
    default: return DefWindowProcW(handle_, WM_SYSCOMMAND, wParam, lParam);
    }
}

LRESULT Application::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_CLOSE:
        if (Form* main = MainForm()) SendMessageW(main->Handle(), WM_CLOSE, 0, 0);
        return 0;
    case WM_SETFOCUS:
        // Activating the taskbar button activates the main form.
        if (Form* main = MainForm(); main && main->IsShown() && IsWindowEnabled(main->Handle()))
            SetFocus(main->Handle());
        return 0;
    case WM_WININICHANGE:
        if (OnSettingsChange) OnSettingsChange();
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wParam) Terminate();
        return 0;
    default: return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

} // namespace stvor::forms
