/*
 * Reads, writes and restores the user's LogPixels value in the registry, and separately asks the
 * screen for its vertical pixels per inch as this process sees it.
 */
#include "PixelsPerInch.h"

namespace e2e {

namespace {
constexpr const wchar_t* desktopKey = L"Control Panel\\Desktop";
}

std::optional<DWORD> logPixelsSetting() {
    DWORD value = 0, size = sizeof value;
    // A value that is missing or of another type than DWORD counts as no setting.
    if (RegGetValueW(HKEY_CURRENT_USER, desktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void setLogPixels(DWORD value) {
    if (RegSetKeyValueW(HKEY_CURRENT_USER, desktopKey, L"LogPixels", REG_DWORD, &value,
                        sizeof value) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write LogPixels");
}

// Where there was no value before, it is deleted instead of being set to 96, so that its absence
// is restored too.
void restoreLogPixels(std::optional<DWORD> former) {
    if (former)
        setLogPixels(*former);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, desktopKey, L"LogPixels");
}

int screenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int value = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return value;
}

} // namespace e2e
