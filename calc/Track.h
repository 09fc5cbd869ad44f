// The leading line along its whole track, not only at the one distance of
// Edit6: the half-width of the corridor inside which the marks still look in
// line, and the vertical angle at every distance from the front mark, both
// from the formulas of the two calculations.
#pragma once

#include "FieldAccess.h"
#include "Real80.h"
#include <cstddef>
#include <vector>

namespace stvor {

// The numbers of the window's eight fields, as the calculations read them.
struct LeadingLine {
    Real80 range;     // Edit1, D, km
    Real80 angle;     // Edit2, critical horizontal angle alpha, arc minutes
    Real80 deviation; // Edit3, allowed lateral deviation p, m
    Real80 rear;      // Edit4, rear mark's height H, m
    Real80 eye;       // Edit5, observer's eye e, m
    Real80 distance;  // Edit6, the point of observation X, km
    Real80 front;     // Edit7, front mark's height h, m
    Real80 spacing;   // Edit8, the spacing d as its text reads, km
};

// Reads each field once through ReadNumber, in the order in which the two
// buttons meet them: Edit1, Edit2, Edit3, then Edit4, Edit5, Edit6, Edit8,
// Edit7; Edit6 only when `withDistance`. The first text that is no number
// ends the reading with its EConvertError.
LeadingLine ReadLeadingLine(FieldAccess& fields, bool withDistance);

// The half-width of the corridor at the distance X from the front mark, m:
// the lateral deviation that opens the marks by the angle alpha.
//   w = alpha * X * (X + d) / (3.44 * d)
// Steps, each one rounded Real80 operation: t = alpha * X; s = X + d;
// n = t * s; m = 3.44 * d; w = n / m. With d the unrounded spacing of the
// range D, w(D) is the deviation p. d = 0 faults in the last step.
Real80 CorridorHalfWidth(Real80 angle, Real80 spacing, Real80 distance);

// The vertical angle at the distance X, arc minutes, in the very steps of
// the window's VerticalAngle, so that at Edit6's distance it gives the bits
// behind Label11:
//   beta = ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44
// Steps: a = H - e; u = a / (d + X); b = h - e; v = u - b / X;
// beta = (v - d * 0.063) * 3.44.
Real80 VerticalAngleAt(const LeadingLine& line, Real80 distance);

// The limits of a good line that Label10 names, arc minutes.
Real80 LowestGoodAngle();  // 2
Real80 HighestGoodAngle(); // 14

// 2 <= beta <= 14, on the number itself, not on its shown text.
bool WithinGoodAngles(Real80 angle);

struct TrackPoint {
    Real80 distance;      // X, km
    Real80 halfWidth;     // w(X), m
    Real80 verticalAngle; // beta(X), arc minutes
    bool withinLimits;    // WithinGoodAngles(beta)
    bool observed;        // X is Edit6's distance
};

// The most points a track is asked for.
inline constexpr std::size_t kMaxTrackPoints = 100000;

// The track from the front mark to the range D in `points` even steps
// (1 to kMaxTrackPoints): X_k = (D * k) / N for k = 1 ... N - 1 (two
// rounded operations) and X_N = D itself; with `observed` (Edit6's distance)
// that point as well, in its place by distance, or the grid point of the
// same value marked. Point by point in order of distance, the smallest first
// (from the front mark out for a positive D): its distance, its w, then its
// beta; the first fault met ends the whole track. `points` is replaced.
void ComputeTrack(const LeadingLine& line, std::size_t pointCount, const Real80* observed,
                  std::vector<TrackPoint>& points);

} // namespace stvor
