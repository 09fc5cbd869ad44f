#pragma once
#include "MainWindowView.h"
#include "MessageBoxView.h"
#include "Program.h"
#include "Wait.h"

#include <memory>
#include <string>
#include <string_view>

namespace e2e {

// Paths of the programs under test, as Windows paths: those built beside the
// driver, or those that STVOR_E2E_EXE and STVOR_E2E_TEST_EXE name.
std::wstring stvorExe();     // the shipped program
std::wstring stvorTestExe(); // the same program built with its test hooks

// One running instance of the program, started as a user starts it, with
// the helpers a test needs to drive it the way a person does.
class RunningStvor {
public:
    // Starts the program and, unless it starts minimised, waits until its
    // main window is on the screen, active, with the first focus given. The
    // controls are looked for where a window font whose "0" is
    // `layoutTextHeight` pixels high puts them.
    explicit RunningStvor(const StartOptions& options, int layoutTextHeight = 13);
    RunningStvor() : RunningStvor(StartOptions{stvorExe()}) {}

    Program& program() { return *program_; }
    HWND applicationWindow() const { return application_; }
    HWND mainWindow() const { return view_->window(); }
    const MainWindowView& view() const { return *view_; }

    // Waits until the main window is the active one; then lets Wine settle
    // its modifier state, which it takes from the X server when a window of
    // the program takes the focus (a modifier sent sooner is lost).
    bool waitUntilActive(unsigned timeoutMs = patienceMs);

    // Presses Tab until the control has the focus (at most one round).
    void tabTo(std::string_view control);
    // Gives the field the focus by Tab, which selects its whole text, and
    // types the new text over it.
    void replaceField(std::string_view field, std::wstring_view text);
    void click(std::string_view control);
    // Waits until the control shows that text; false on timeout.
    bool waitForText(std::string_view control, std::wstring_view text,
                     unsigned timeoutMs = patienceMs);
    // Waits until the focus has moved to that control; false on timeout.
    bool waitForFocus(std::string_view control, unsigned timeoutMs = patienceMs);
    // Presses Tab and waits for the focus to move on: every input sent before
    // has been handled by then, so a test can tell that a key did nothing.
    bool tabBarrier();

    HWND waitForBox(unsigned timeoutMs = patienceMs) const;
    bool noBox() const;
    // Closes a fault box with its OK button and waits until it has gone.
    bool dismissBox(HWND box);
    // Waits for the process to end; its exit code, or nothing on timeout.
    std::optional<DWORD> waitForExit(DWORD timeoutMs = patienceMs) {
        return program_->waitForExit(timeoutMs);
    }

private:
    std::unique_ptr<Program> program_;
    HWND application_ = nullptr;
    std::unique_ptr<MainWindowView> view_;
};

// A string for test messages.
std::string narrow(std::wstring_view text);

} // namespace e2e
