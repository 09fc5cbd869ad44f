/*
 * Computes the angle from the field texts, with the reads interleaved with the arithmetic, so the
 * order of statements decides which error comes first.
 */
#include "VerticalAngle.h"

#include "FieldNumbers.h"
#include "LeadingLineConstants.h"

namespace stvor {

Real80 ComputeVerticalAngle(FieldAccess& fields) {
    const Real80 rearHeight = ReadNumberField(fields, Control::Edit4);
    const Real80 eye = ReadNumberField(fields, Control::Edit5);
    const Real80 rearRise = rearHeight - eye;
    const Real80 distance = ReadNumberField(fields, Control::Edit6);
    const Real80 spacing = ReadNumberField(fields, Control::Edit8);
    // Divides before Edit7 is read: a zero sum here faults ahead of a bad text there.
    const Real80 rearSlope = rearRise / (spacing + distance);
    const Real80 frontHeight = ReadNumberField(fields, Control::Edit7);
    // From here Edit5, Edit6 and Edit8 are read again, not reused, which keeps the documented
    // sequence of eight reads.
    const Real80 eyeAgain = ReadNumberField(fields, Control::Edit5);
    const Real80 frontRise = frontHeight - eyeAgain;
    const Real80 distanceAgain = ReadNumberField(fields, Control::Edit6);
    const Real80 slopes = rearSlope - frontRise / distanceAgain;
    const Real80 spacingAgain = ReadNumberField(fields, Control::Edit8);
    return (slopes - spacingAgain * kSpacingCorrection) * kArcMinutesPerMil;
}

void VerticalAngle(FieldAccess& fields) {
    WriteResult(fields, Control::Label11, ComputeVerticalAngle(fields));
}

} // namespace stvor
