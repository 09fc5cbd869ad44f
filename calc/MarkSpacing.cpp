/*
 * Works out one quotient from three fields, interleaving reads with arithmetic so that a bad
 * earlier text faults before later fields are read.
 */
#include "MarkSpacing.h"

#include "FieldNumbers.h"
#include "LeadingLineConstants.h"

namespace stvor {

Real80 ComputeMarkSpacing(FieldAccess& fields) {
    const Real80 range = ReadNumberField(fields, Control::Edit1);
    const Real80 rangeSquared = range * range;
    const Real80 angle = ReadNumberField(fields, Control::Edit2);
    const Real80 perAngle = kArcMinutesPerMil / angle; // before Edit3 is read
    const Real80 deviation = ReadNumberField(fields, Control::Edit3);
    const Real80 lateral = deviation * perAngle;
    const Real80 rangeAgain = ReadNumberField(fields, Control::Edit1);
    // Range 2, angle 3.44 and deviation 6 give 4 / (6 * 1 - 2) = 1; lateral equal to range makes
    // the divisor zero.
    return rangeSquared / (lateral - rangeAgain);
}

void MarkSpacing(FieldAccess& fields) {
    WriteResult(fields, Control::Edit8, ComputeMarkSpacing(fields));
}

} // namespace stvor
