#include "MarkSpacing.h"

#include "FormatResult.h"
#include "LeadingLineConstants.h"
#include "ReadNumber.h"

namespace stvor {

namespace {
// Each reading asks the field afresh: Edit1 is read and converted twice, and
// a fault names the text of the field it met.
Real80 Read(FieldAccess& fields, Control control) {
    return ReadNumber(fields.ReadField(control));
}
} // namespace

Real80 ComputeMarkSpacing(FieldAccess& fields) {
    const Real80 range = Read(fields, Control::Edit1);
    const Real80 rangeSquared = range * range;
    const Real80 angle = Read(fields, Control::Edit2);
    const Real80 perAngle = kArcMinutesPerMil / angle; // before Edit3 is read
    const Real80 deviation = Read(fields, Control::Edit3);
    const Real80 lateral = deviation * perAngle;
    const Real80 rangeAgain = Read(fields, Control::Edit1);
    return rangeSquared / (lateral - rangeAgain);
}

void MarkSpacing(FieldAccess& fields) {
    const Real80 spacing = ComputeMarkSpacing(fields);
    fields.WriteField(Control::Edit8, FormatResult(spacing).View());
}

} // namespace stvor
