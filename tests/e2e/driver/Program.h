#pragma once
#include "Wait.h"
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// How to start the program under test, as a user's shell or shortcut would.
struct StartOptions {
    using Environment = std::vector<std::pair<std::wstring, std::wstring>>;
    StartOptions(std::wstring executable, std::optional<WORD> show = {}, Environment extra = {})
        : path(std::move(executable)), showCommand(show), extraEnvironment(std::move(extra)) {}

    std::wstring path;               // Windows path of the executable
    std::optional<WORD> showCommand; // passed with STARTF_USESHOWWINDOW when set
    Environment extraEnvironment;    // variables added to the driver's own
};

// A started process of the program under test. A process still running when
// the object goes is terminated, so a failed test leaves nothing behind.
class Program {
public:
    explicit Program(const StartOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD processId() const { return info_.dwProcessId; }
    DWORD threadId() const { return info_.dwThreadId; }
    HANDLE handle() const { return info_.hProcess; }
    bool running() const;
    // Waits until the process has gone; its exit code, or nothing on timeout.
    std::optional<DWORD> waitForExit(DWORD timeoutMs = patienceMs);

private:
    PROCESS_INFORMATION info_{};
};

// Turns a path as the build knows it (/work/...) into the path Windows
// programs use under Wine, where the root of the host is drive Z:.
std::wstring windowsPath(const char* hostPath);

} // namespace e2e
