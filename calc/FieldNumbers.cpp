/*
 * Joins field texts to the number conversions; it catches nothing, so a conversion fault reaches
 * the caller.
 */
#include "FieldNumbers.h"

#include "FormatResult.h"
#include "ReadNumber.h"

namespace stvor {

Real80 ReadNumberField(FieldAccess& fields, Control control) {
    return ReadNumber(fields.ReadField(control));
}

void WriteResult(FieldAccess& fields, Control control, Real80 value) {
    // View points into the temporary text, which lives until WriteField returns.
    fields.WriteField(control, FormatResult(value).View());
}

} // namespace stvor
