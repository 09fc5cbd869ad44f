/*
 * Starts a program in a process of its own, watches it and ends it. The constructor leaves the
 * process and thread handles in info_, on which the other methods act, and the destructor stops a
 * process still running before it closes both. windowsPath stands apart and only rewrites path
 * text.
 */
#include "Program.h"

#include <stdexcept>

namespace e2e {

namespace {

// The driver's own environment with the extra variables added, as the
// double-zero-terminated block CreateProcessW takes.
std::wstring environmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& extra) {
    std::wstring block;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) {
        block += entry;
        block += L'\0';
    }
    FreeEnvironmentStringsW(own);
    for (const auto& [name, value] : extra) {
        block += name + L"=" + value;
        block += L'\0';
    }
    block += L'\0';
    return block;
}

} // namespace

Program::Program(const StartOptions& options) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (options.showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *options.showCommand;
    }
    // Quoted, so that a path with spaces stays one argument, and a string of its own, since
    // CreateProcessW may write into the command line it gets.
    std::wstring commandLine = L"\"" + options.path + L"\"";
    std::wstring environment;
    DWORD flags = 0;
    // Without extra variables the block stays empty, and the null pointer below lets the child
    // inherit the driver's environment.
    if (!options.extraEnvironment.empty()) {
        environment = environmentBlock(options.extraEnvironment);
        flags |= CREATE_UNICODE_ENVIRONMENT;
    }
    // The exact path as the application name, so that a copy without an
    // extension runs under the very name it has.
    if (!CreateProcessW(options.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        environment.empty() ? nullptr : environment.data(), nullptr, &startup,
                        &info_))
        throw std::runtime_error("CreateProcess failed, error " + std::to_string(GetLastError()));
}

Program::~Program() {
    if (running()) {
        // Termination is asynchronous, so the wait gives the process up to five seconds to go.
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool Program::running() const {
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Program::waitForExit(DWORD timeoutMs) {
    // A failed wait gives nothing too, just as a timeout does.
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

std::wstring windowsPath(const char* hostPath) {
    std::wstring path;
    // /work/a.exe becomes Z:\work\a.exe; a relative path only has its slashes turned.
    if (hostPath[0] == '/') path = L"Z:";
    for (const char* c = hostPath; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

} // namespace e2e
