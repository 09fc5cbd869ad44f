/*
 * Turns a Control into a string literal through one switch, so the caller never frees the result.
 */
#include "FieldAccess.h"

namespace stvor {

const char* ControlName(Control control) noexcept {
    switch (control) {
    case Control::Edit1: return "Edit1";
    case Control::Edit2: return "Edit2";
    case Control::Edit3: return "Edit3";
    case Control::Edit4: return "Edit4";
    case Control::Edit5: return "Edit5";
    case Control::Edit6: return "Edit6";
    case Control::Edit7: return "Edit7";
    case Control::Edit8: return "Edit8";
    case Control::Label11: return "Label11";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the result is never
    // null.
    return "?";
}

} // namespace stvor
