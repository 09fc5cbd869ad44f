#include "RunningStvor.h"

#include "ExpectedLayout.h"
#include "Input.h"
#include "TopWindows.h"
#include "Wait.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {

namespace {

// The program as built beside the driver, unless the variable names another
// build of it (to try the tests on a release or a modified build).
std::wstring programPath(const wchar_t* variable, const char* built) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(variable, path, MAX_PATH);
    // The length is 0 for an unset or empty variable and at least MAX_PATH for a value that does
    // not fit; both fall back to the built program.
    return length > 0 && length < MAX_PATH ? std::wstring(path) : windowsPath(built);
}

} // namespace

std::wstring stvorExe() {
    return programPath(L"STVOR_E2E_EXE", STVOR_EXE);
}
std::wstring stvorTestExe() {
    return programPath(L"STVOR_E2E_TEST_EXE", STVOR_TEST_EXE);
}

namespace {

// The settling time after activation that Wine's modifier state needs.
constexpr DWORD modifierSettleMs = 60;

// A visible window from (10, 20) to (210, 120) is listed with its class and text, then "10,20
// 200x100 visible".
std::string describeWindows(DWORD pid) {
    std::string out;
    for (HWND window : topLevelWindows(pid)) {
        const RECT r = windowRect(window);
        out += "[" + narrow(className(window)) + " \"" + narrow(windowText(window)) + "\" " +
               std::to_string(r.left) + "," + std::to_string(r.top) + " " +
               std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
               (IsWindowVisible(window) ? " visible" : "") + "] ";
    }
    return out.empty() ? "none" : out;
}

} // namespace

RunningStvor::RunningStvor(const StartOptions& options, int layoutTextHeight)
    : program_(std::make_unique<Program>(options)) {
    WaitForInputIdle(program_->handle(), patienceMs);
    HWND main = nullptr;
    const DWORD pid = program_->processId();
    waitUntil(
        [&] {
            // The application window owns the main window.
            main = findWindowByCaption(pid, std::wstring(mainWindowCaption));
            application_ = main ? GetWindow(main, GW_OWNER) : nullptr;
            return application_ != nullptr;
        },
        patienceMs);
    if (!main)
        throw std::runtime_error("the main window did not appear; windows: " +
                                 describeWindows(pid));
    view_ = std::make_unique<MainWindowView>(main, layoutTextHeight);
    // The windows exist, hidden, before the message loop shows them; the
    // taskbar button appears when it does.
    if (!waitUntil([&] { return IsWindowVisible(application_) != FALSE; }, patienceMs))
        throw std::runtime_error("the taskbar button did not appear");
    const bool minimised = options.showCommand && *options.showCommand == SW_SHOWMINNOACTIVE;
    if (!minimised && !waitUntilActive())
        throw std::runtime_error("the main window did not become active");
}

bool RunningStvor::waitUntilActive(unsigned timeoutMs) {
    const bool active = waitUntil(
        [&] {
            // All of these must hold in the same poll, as they change one after another while the
            // window comes up.
            return IsWindowVisible(mainWindow()) && view_->activeWindow() == mainWindow() &&
                   GetForegroundWindow() == mainWindow() && view_->focusWindow() != nullptr;
        },
        timeoutMs);
    if (active) Sleep(modifierSettleMs);
    return active;
}

void RunningStvor::tabTo(std::string_view control) {
    // No key is sent when the control already has the focus. A failed tabBarrier only ends the
    // loop; the check after it decides about the error.
    for (size_t step = 0; step <= tabCycle.size() && view_->focusedControl() != control; ++step)
        if (!tabBarrier()) break;
    if (view_->focusedControl() != control)
        throw std::runtime_error("Tab does not reach " + std::string(control));
}

void RunningStvor::replaceField(std::string_view field, std::wstring_view text) {
    tabTo(field);
    typeText(text);
    if (!waitForText(field, text))
        throw std::runtime_error("typing did not give " + narrow(text) + " in " +
                                 std::string(field));
}

void RunningStvor::click(std::string_view control) {
    clickAt(centreOf(view_->screenRectOf(control)));
}

bool RunningStvor::waitForText(std::string_view control, std::wstring_view text,
                               unsigned timeoutMs) {
    return waitUntil([&] { return view_->text(control) == text; }, timeoutMs);
}

bool RunningStvor::waitForFocus(std::string_view control, unsigned timeoutMs) {
    return waitUntil([&] { return view_->focusedControl() == control; }, timeoutMs);
}

bool RunningStvor::tabBarrier() {
    const std::string from = view_->focusedControl();
    auto at = std::find(tabCycle.begin(), tabCycle.end(), from);
    // With the focus outside the cycle there is no known next control, so no key is sent.
    if (at == tabCycle.end()) return false;
    // The target is settled before the key goes out, because the focus may move at once. From the
    // last control it wraps round to the first.
    const std::string_view next = ++at == tabCycle.end() ? tabCycle.front() : *at;
    pressKey(VK_TAB);
    return waitForFocus(next);
}

HWND RunningStvor::waitForBox(unsigned timeoutMs) const {
    return waitForMessageBox(program_->processId(), timeoutMs);
}

bool RunningStvor::noBox() const {
    // Looks once and does not wait, so it tells something about earlier input only when that has
    // been handled, for instance after tabBarrier.
    return messageBoxes(program_->processId()).empty();
}

bool RunningStvor::dismissBox(HWND box) {
    MessageBoxView(box).clickOnlyButton();
    // A box that is merely hidden counts as gone as well.
    return waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
}

std::string narrow(std::wstring_view text) {
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only measures the UTF-8 bytes. As the text length is given, no terminating
    // zero is counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

} // namespace e2e
