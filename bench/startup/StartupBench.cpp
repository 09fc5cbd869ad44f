// Start-up and peak memory of Windows programs, measured from the outside and
// side by side: each round starts every program once, in turn, and times it
// from CreateProcess until its main window is visible and its thread idle
// (WaitForInputIdle), reads its peak working set, then closes it with
// WM_CLOSE and waits for its end. The medians over the rounds are printed,
// one line per program:
//   startup <exe> ms=<median> peak_kib=<median> rounds=<n>
//
//   StartupBench <rounds> <exe>...
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    double peakKib = 0;
};

struct Program {
    std::wstring path;
    std::vector<Sample> samples;
};

double Now() {
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return static_cast<double>(ticks.QuadPart) / ticksPerMs;
}

// The program's main window: a visible top-level window of the process with
// an area. A zero-sized owner window (one that only carries the taskbar
// button) is not it.
struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
    RECT rect;
    if (!GetWindowRect(window, &rect) || rect.right <= rect.left || rect.bottom <= rect.top) {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

HWND MainWindow(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Fail(const std::wstring& path, const char* what) {
    std::fprintf(stderr, "StartupBench: %ls: %s (error %lu)\n", path.c_str(), what, GetLastError());
    std::exit(1);
}

Sample RunOnce(const std::wstring& path) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + path + L"\"";

    const double start = Now();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        Fail(path, "CreateProcess failed");
    }
    if (WaitForInputIdle(process.hProcess, 10000) != 0) Fail(path, "never became idle");
    HWND window = nullptr;
    while (!(window = MainWindow(process.dwProcessId))) {
        if (Now() - start > 10000) Fail(path, "no visible main window");
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) Fail(path, "ended early");
    }
    Sample sample;
    sample.milliseconds = Now() - start;

    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
        Fail(path, "GetProcessMemoryInfo failed");
    }
    sample.peakKib = static_cast<double>(memory.PeakWorkingSetSize) / 1024.0;

    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 2);
        Fail(path, "did not end after WM_CLOSE");
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) Fail(path, "ended with a non-zero exit code");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc < 3) {
        std::fprintf(stderr, "usage: StartupBench <rounds> <exe>...\n");
        return 2;
    }
    const int rounds = std::max(1, _wtoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i)
        programs.push_back({argv[i], {}});

    // One unmeasured round first, so that no program pays for loading the
    // system's libraries into the cache on behalf of the others.
    for (Program& program : programs)
        RunOnce(program.path);
    // Alternating order from round to round, so that neither side always
    // runs right after the other's exit.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[round % 2 ? programs.size() - 1 - k : k];
            program.samples.push_back(RunOnce(program.path));
        }
    }

    for (const Program& program : programs) {
        std::vector<double> ms, kib;
        for (const Sample& s : program.samples) {
            ms.push_back(s.milliseconds);
            kib.push_back(s.peakKib);
        }
        const std::size_t slash = program.path.find_last_of(L"\\/");
        const std::wstring name =
            slash == std::wstring::npos ? program.path : program.path.substr(slash + 1);
        std::printf("startup %ls ms=%.1f peak_kib=%.0f rounds=%d\n", name.c_str(), Median(ms),
                    Median(kib), rounds);
    }
    return 0;
}
