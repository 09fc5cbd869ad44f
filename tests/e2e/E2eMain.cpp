// The driver's main. CTest runs it once per group of cases with a filter; a
// filter that matches no case (a group renamed in the code but not in the
// build) fails instead of passing with nothing run.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Aware of the pixels per inch of each screen, where the system knows that
// (looked up, since older systems lack it), else of the system's setting.
void seeTheScreensOwnPixels() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then _PER_MONITOR_AWARE.
    if (set && (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
                set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)))))
        return;
    SetProcessDPIAware();
}

} // namespace

int main(int argc, char** argv) {
    // A crash of the driver ends it at once rather than waiting on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // The driver sees the screen's own pixels, as a person does: a system
    // that scales windows between programs of different pixels per inch
    // (Wine 10 does) would otherwise give it every place and size of a
    // program started at another setting scaled to its own.
    seeTheScreensOwnPixels();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter\n");
        return 1;
    }
    return result;
}
