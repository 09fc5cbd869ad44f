// The main window's layout: its caption, size and font, and its twenty
// controls with their texts, places and tab order, which button runs which
// calculation and which control shows which result. One table for every
// front end that shows the window: the Windows program builds its window from
// it, and the browser edition its page.
#pragma once

#include "Layout.h"

#include <span>

namespace stvor::layout {

const WindowLayout& MainWindow() noexcept;

// In the order the window declares its controls.
std::span<const ControlLayout> MainWindowControls() noexcept;

// The row of the control of that name, or nullptr.
const ControlLayout* MainWindowControl(const char* name) noexcept;

} // namespace stvor::layout
