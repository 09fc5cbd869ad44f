// The window's fields as the command line gives them: each operand is the
// whole text of one field.
#pragma once

#include "FieldAccess.h"
#include <array>
#include <string>
#include <string_view>

namespace stvor::cli {

class OperandFields final : public FieldAccess {
public:
    void Set(Control control, std::string_view text) { texts_[Index(control)] = text; }

    std::string ReadField(Control control) override { return texts_[Index(control)]; }
    // As in the window, the field holds the new text from then on. The
    // commands take the calculations' numbers and format them themselves, so
    // nothing of theirs writes here.
    void WriteField(Control control, std::string_view text) override { Set(control, text); }

private:
    static constexpr std::size_t kControls = static_cast<std::size_t>(Control::Label11) + 1;
    static std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

    std::array<std::string, kControls> texts_;
};

} // namespace stvor::cli
