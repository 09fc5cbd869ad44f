#include "VerticalAngle.h"

#include "FormatResult.h"
#include "LeadingLineConstants.h"
#include "ReadNumber.h"

namespace stvor {

namespace {
// Each reading asks the field afresh: Edit5, Edit6 and Edit8 are each read and
// converted twice, so a fault always names the text of the field it met.
Real80 Read(FieldAccess& fields, Control control) {
    return ReadNumber(fields.ReadField(control));
}
} // namespace

Real80 ComputeVerticalAngle(FieldAccess& fields) {
    const Real80 rearHeight = Read(fields, Control::Edit4);
    const Real80 eye = Read(fields, Control::Edit5);
    const Real80 rearRise = rearHeight - eye;
    const Real80 distance = Read(fields, Control::Edit6);
    const Real80 spacing = Read(fields, Control::Edit8);
    const Real80 rearSlope = rearRise / (spacing + distance);
    const Real80 frontHeight = Read(fields, Control::Edit7);
    const Real80 eyeAgain = Read(fields, Control::Edit5);
    const Real80 frontRise = frontHeight - eyeAgain;
    const Real80 distanceAgain = Read(fields, Control::Edit6);
    const Real80 slopes = rearSlope - frontRise / distanceAgain;
    const Real80 spacingAgain = Read(fields, Control::Edit8);
    return (slopes - spacingAgain * kSpacingCorrection) * kArcMinutesPerMil;
}

void VerticalAngle(FieldAccess& fields) {
    const Real80 angle = ComputeVerticalAngle(fields);
    fields.WriteField(Control::Label11, FormatResult(angle).View());
}

} // namespace stvor
