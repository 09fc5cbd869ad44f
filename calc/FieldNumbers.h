// The two steps by which every calculation meets the window: a field's text
// read as a number, and a result written as its text.
#pragma once

#include "FieldAccess.h"
#include "Real80.h"

namespace stvor {

// The number in `control`'s text (ReadNumber). Each reading asks the field
// afresh, so a field read twice is converted twice, and a fault names the
// text of the field it met.
Real80 ReadNumberField(FieldAccess& fields, Control control);

// Writes the text of `value` (FormatResult) into `control`.
void WriteResult(FieldAccess& fields, Control control, Real80 value);

} // namespace stvor
