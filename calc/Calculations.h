// The window's calculations, one row each: the one list that the command
// line's commands and operand names, the page's buttons and the tests' loops
// read. Adding a calculation means its own file pair here, one row in
// Calculations.cpp, the layout's rows for its controls, and the window's
// click handler.
#pragma once

#include "FieldAccess.h"
#include "Real80.h"
#include <span>
#include <string_view>

namespace stvor {

// One input of a calculation: the field it is read from and the name by which
// the command line and its tables know it.
struct Operand {
    Control control;
    std::string_view role; // "range", "angle", ...: lower case, one word
};

struct Calculation {
    std::string_view name; // the command line's command: "spacing", "angle"
    // Its inputs, once each, in the order in which the command line takes
    // them (the fields' order in the window), not in the calculation's own
    // order of reading, which may read a field twice.
    std::span<const Operand> inputs;
    Control result; // the control that shows the result
    // The number itself, nothing written; then the same with the result
    // written into `result` as the last act, as the window's button does.
    Real80 (*compute)(FieldAccess&);
    void (*run)(FieldAccess&);
};

// In the order of the window's buttons.
std::span<const Calculation> Calculations() noexcept;

// The row of that command name, or nullptr.
const Calculation* FindCalculation(std::string_view name) noexcept;

// The row whose result `control` shows, or nullptr.
const Calculation* CalculationShownIn(Control control) noexcept;

} // namespace stvor
