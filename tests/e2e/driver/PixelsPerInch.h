#pragma once
#include <windows.h>

#include <optional>
#include <stdexcept>

namespace e2e {

// The screen's logical pixels per inch that a program reads when it starts:
// the LogPixels of the session's prefix; no value means 96.
std::optional<DWORD> logPixelsSetting();
void setLogPixels(DWORD value);
// Puts the setting back as it was found.
void restoreLogPixels(std::optional<DWORD> former);

// Runs `start` (which starts the program) with the logical pixels per inch
// set to `pixelsPerInch` for that start only, and returns what it returns.
template <typename Start> auto startAt(DWORD pixelsPerInch, Start start) {
    const std::optional<DWORD> former = logPixelsSetting();
    setLogPixels(pixelsPerInch);
    try {
        auto started = start();
        restoreLogPixels(former);
        return started;
    } catch (...) {
        restoreLogPixels(former);
        throw;
    }
}

// The screen's logical pixels per inch as a program started now sees it.
int screenPixelsPerInch();

} // namespace e2e
