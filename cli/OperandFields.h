// The window's fields as the command line gives them: each operand is the
// whole text of one field, and the result the calculation writes is kept.
#pragma once

#include "FieldAccess.h"
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace stvor::cli {

class OperandFields final : public FieldAccess {
public:
    void Set(Control control, std::string_view text) { texts_[Index(control)] = text; }

    std::string ReadField(Control control) override { return texts_[Index(control)]; }
    void WriteField(Control control, std::string_view text) override;

    // What the calculation wrote into `control`, if it wrote there.
    const std::optional<std::string>& Written(Control control) const {
        return written_[Index(control)];
    }

private:
    static constexpr std::size_t kControls = static_cast<std::size_t>(Control::Label11) + 1;
    static std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

    std::array<std::string, kControls> texts_;
    std::array<std::optional<std::string>, kControls> written_;
};

} // namespace stvor::cli
