#pragma once
#include "Wait.h"
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// A message box of the program under test, read from outside.
class MessageBoxView {
public:
    explicit MessageBoxView(HWND box) : box_(box) {}

    HWND window() const { return box_; }
    std::wstring caption() const;
    // The message: the static control with id 0xFFFF.
    std::wstring text() const;
    // The height the message's lines need at the width of its control,
    // broken as the system's message box breaks them, in the system's message
    // font, measured here: at most the control's height where all of it shows.
    int textHeightAtItsWidth() const;
    std::vector<HWND> buttons() const; // visible push buttons
    std::vector<std::wstring> buttonTexts() const;
    // Whether the box shows this one of the system's icons (IDI_HAND...): the
    // pixels of its icon control, once drawn, against the icon drawn here on
    // the same background.
    bool showsIcon(LPCWSTR systemIcon) const;
    // Clicks the one button with the mouse, as a person closes the box.
    void clickOnlyButton() const;

private:
    HWND box_;
};

// Waits for exactly one message box of the process and returns it, or null.
HWND waitForMessageBox(DWORD processId, unsigned timeoutMs = patienceMs);

} // namespace e2e
