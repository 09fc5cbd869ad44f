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
    // The field holds `text` itself, not a copy: a batch sets every input of
    // every case, and copying each text only to copy it again when it is
    // read would cost more than the reading. `text` must stay valid while
    // the calculation runs.
    void Set(Control control, std::string_view text) { texts_[Index(control)] = text; }

    std::string ReadField(Control control) override { return std::string(texts_[Index(control)]); }
    // As in the window, the field holds the new text from then on. The
    // commands take the calculations' numbers and format them themselves, so
    // nothing of theirs writes here.
    void WriteField(Control control, std::string_view text) override {
        written_[Index(control)] = text;
        texts_[Index(control)] = written_[Index(control)];
    }

private:
    static std::size_t Index(Control control) { return ControlIndex(control); }

    std::array<std::string_view, kControlCount> texts_;
    std::array<std::string, kControlCount> written_;
};

} // namespace stvor::cli
