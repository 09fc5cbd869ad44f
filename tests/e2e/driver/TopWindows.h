#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The top-level windows of one process, in z-order, as EnumWindows sees them.
std::vector<HWND> topLevelWindows(DWORD processId);

std::wstring windowText(HWND window); // WM_GETTEXT, which works across processes
std::wstring className(HWND window);
RECT windowRect(HWND window); // screen coordinates

// The top-level window of the process with exactly this caption, or null.
HWND findWindowByCaption(DWORD processId, const std::wstring& caption);
// The message boxes (dialog class #32770) the process shows at the moment.
std::vector<HWND> messageBoxes(DWORD processId);

// The windows that get a taskbar button: visible, unowned, no tool window.
std::vector<HWND> taskbarWindows(DWORD processId);

} // namespace e2e
