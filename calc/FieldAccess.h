// The calculations' only view of the main window: they read the texts of its
// fields and write one result, by control name, and know nothing else of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stvor {

enum class Control { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Label11 };

// How many controls there are: the size of any array indexed by a Control.
// Kept beside the list so that a control added at its end is counted.
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Label11) + 1;

// The control's place in such an array.
constexpr std::size_t ControlIndex(Control control) noexcept {
    return static_cast<std::size_t>(control);
}

// The control's name as the layout spells it ("Edit1" ... "Label11").
const char* ControlName(Control control) noexcept;

class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    // The control's whole current text in UTF-8, nothing trimmed.
    virtual std::string ReadField(Control control) = 0;
    // Replaces the control's text and shows it at once.
    virtual void WriteField(Control control, std::string_view text) = 0;
};

} // namespace stvor
