/*
 * Solves the vertical angle's formula for the rear mark's height: the wanted slope, the front
 * mark's slope and a spacing correction are summed, then carried over the whole way from eye to
 * rear mark.
 */
#include "RearMarkHeight.h"

#include "LeadingLineConstants.h"
#include "ReadNumber.h"

namespace stvor {

Real80 RearMarkHeight(Real80 eye, Real80 front, Real80 spacing, Real80 distance,
                      Real80 verticalAngle) {
    const Real80 across = spacing + distance;
    // Heights are in m and distances in km, so 3.44 arc minutes become a slope of 1 m per km.
    const Real80 angleSlope = verticalAngle / kArcMinutesPerMil;
    const Real80 frontRise = front - eye;
    const Real80 frontSlope = frontRise / distance;
    const Real80 slopes = angleSlope + frontSlope;
    const Real80 correction = spacing * kSpacingCorrection;
    const Real80 rearSlope = slopes + correction;
    const Real80 rearRise = across * rearSlope;
    return eye + rearRise;
}

Real80 ComputeRearMarkHeight(FieldAccess& fields, Real80 verticalAngle) {
    // Separate statements fix the reading order, which C++ leaves open among function arguments.
    const Real80 eye = ReadNumber(fields.ReadField(Control::Edit5));
    const Real80 distance = ReadNumber(fields.ReadField(Control::Edit6));
    const Real80 spacing = ReadNumber(fields.ReadField(Control::Edit8));
    const Real80 front = ReadNumber(fields.ReadField(Control::Edit7));
    return RearMarkHeight(eye, front, spacing, distance, verticalAngle);
}

} // namespace stvor
