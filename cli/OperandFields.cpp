#include "OperandFields.h"

namespace stvor::cli {

void OperandFields::WriteField(Control control, std::string_view text) {
    // As in the window, the field holds the new text from now on.
    texts_[Index(control)] = text;
    written_[Index(control)] = std::string(text);
}

} // namespace stvor::cli
