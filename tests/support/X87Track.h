// The corridor, the angle along the track and the rear mark's height once
// more on the host's x87 unit, one instruction per step in the order the
// core documents, a trapped condition stopping the formula with its fault.
// The constants are read from their digits on the unit, as in
// X87Calculations.h.
#pragma once

#include "X87Calculations.h"

#if defined(STVOR_HAVE_X87)

namespace stvor::x87 {

namespace track_steps {

using calculation_steps::ReadConstant;
using calculation_steps::Step;
using calculation_steps::Stop;

template <class Steps> CalculationOutcome Run(Steps steps) {
    CalculationOutcome outcome;
    try {
        outcome.value = steps();
    } catch (const Stop& stop) {
        outcome.fault = stop.fault;
    }
    return outcome;
}

} // namespace track_steps

// w = alpha * X * (X + d) / (3.44 * d)
inline CalculationOutcome CorridorOnX87(Real80 angle, Real80 spacing, Real80 distance) {
    using namespace track_steps;
    return Run([&] {
        const Real80 opening = Step(Operation::Mul, angle, distance);
        const Real80 across = Step(Operation::Add, distance, spacing);
        const Real80 numerator = Step(Operation::Mul, opening, across);
        const Real80 denominator = Step(Operation::Mul, ReadConstant("3.44"), spacing);
        return Step(Operation::Div, numerator, denominator);
    });
}

// beta = ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44
inline CalculationOutcome VerticalAngleAtOnX87(Real80 rear, Real80 eye, Real80 front,
                                               Real80 spacing, Real80 distance) {
    using namespace track_steps;
    return Run([&] {
        const Real80 rearRise = Step(Operation::Sub, rear, eye);
        const Real80 across = Step(Operation::Add, spacing, distance);
        const Real80 rearSlope = Step(Operation::Div, rearRise, across);
        const Real80 frontRise = Step(Operation::Sub, front, eye);
        const Real80 frontSlope = Step(Operation::Div, frontRise, distance);
        const Real80 slopes = Step(Operation::Sub, rearSlope, frontSlope);
        const Real80 correction = Step(Operation::Mul, spacing, ReadConstant("0.063"));
        const Real80 corrected = Step(Operation::Sub, slopes, correction);
        return Step(Operation::Mul, corrected, ReadConstant("3.44"));
    });
}

// H = e + (d + X) * (beta0 / 3.44 + (h - e) / X + 0.063 * d)
inline CalculationOutcome RearMarkHeightOnX87(Real80 eye, Real80 front, Real80 spacing,
                                              Real80 distance, Real80 angle) {
    using namespace track_steps;
    return Run([&] {
        const Real80 across = Step(Operation::Add, spacing, distance);
        const Real80 angleSlope = Step(Operation::Div, angle, ReadConstant("3.44"));
        const Real80 frontRise = Step(Operation::Sub, front, eye);
        const Real80 frontSlope = Step(Operation::Div, frontRise, distance);
        const Real80 slopes = Step(Operation::Add, angleSlope, frontSlope);
        const Real80 correction = Step(Operation::Mul, spacing, ReadConstant("0.063"));
        const Real80 rearSlope = Step(Operation::Add, slopes, correction);
        const Real80 rearRise = Step(Operation::Mul, across, rearSlope);
        return Step(Operation::Add, eye, rearRise);
    });
}

} // namespace stvor::x87

#endif
