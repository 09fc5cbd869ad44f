// The whole program between the system's entry point and its exit code:
// start-up, the message loop, the end, and the report of any fault that
// escapes them. The shipped program and its test build are each a thin entry
// point over it, so both link the very same code.
#pragma once

#include <windows.h>

namespace stvor {

// Runs once the application object stands, just before the main window is
// created: the test build provokes the faults of a start-up here.
using BeforeMainWindow = void (*)();

// The exit code: 0 after the main window was closed, 1 after a fault that
// escaped the main program, which has then been shown in its own box.
int RunMainProgram(HINSTANCE instance, BeforeMainWindow beforeMainWindow = nullptr);

} // namespace stvor
