/*
 * Constant tables tie each calculation's name to its fields and functions; the lookups scan the
 * rows in order and return pointers into static storage, which the caller must not free.
 */
#include "Calculations.h"

#include "MarkSpacing.h"
#include "VerticalAngle.h"
#include <array>

namespace stvor {

namespace {

constexpr std::array kSpacingInputs{
    Operand{Control::Edit1, "range"},
    Operand{Control::Edit2, "angle"},
    Operand{Control::Edit3, "deviation"},
};

constexpr std::array kAngleInputs{
    Operand{Control::Edit4, "rear"},     Operand{Control::Edit5, "eye"},
    Operand{Control::Edit6, "distance"}, Operand{Control::Edit7, "front"},
    Operand{Control::Edit8, "spacing"},
};

// Edit8 is the first row's result and the second row's last input, so a spacing written by `run`
// feeds the angle.
constexpr std::array kCalculations{
    Calculation{"spacing", kSpacingInputs, Control::Edit8, ComputeMarkSpacing, MarkSpacing},
    Calculation{"angle", kAngleInputs, Control::Label11, ComputeVerticalAngle, VerticalAngle},
};

} // namespace

std::span<const Calculation> Calculations() noexcept {
    return kCalculations;
}

// The match is exact and case-sensitive: "Angle" gives nullptr.
const Calculation* FindCalculation(std::string_view name) noexcept {
    for (const Calculation& calculation : kCalculations) {
        if (calculation.name == name) return &calculation;
    }
    return nullptr;
}

// Inputs are not searched: Edit8 gives the spacing row, Edit1 nullptr.
const Calculation* CalculationShownIn(Control control) noexcept {
    for (const Calculation& calculation : kCalculations) {
        if (calculation.result == control) return &calculation;
    }
    return nullptr;
}

} // namespace stvor
