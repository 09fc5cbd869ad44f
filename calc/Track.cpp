#include "Track.h"

#include "LeadingLineConstants.h"
#include "ReadNumber.h"

namespace stvor {

namespace {
Real80 Read(FieldAccess& fields, Control control) {
    return ReadNumber(fields.ReadField(control));
}
} // namespace

LeadingLine ReadLeadingLine(FieldAccess& fields, bool withDistance) {
    LeadingLine line;
    line.range = Read(fields, Control::Edit1);
    line.angle = Read(fields, Control::Edit2);
    line.deviation = Read(fields, Control::Edit3);
    line.rear = Read(fields, Control::Edit4);
    line.eye = Read(fields, Control::Edit5);
    if (withDistance) line.distance = Read(fields, Control::Edit6);
    line.spacing = Read(fields, Control::Edit8);
    line.front = Read(fields, Control::Edit7);
    return line;
}

Real80 CorridorHalfWidth(Real80 angle, Real80 spacing, Real80 distance) {
    const Real80 opening = angle * distance;
    const Real80 across = distance + spacing;
    const Real80 numerator = opening * across;
    const Real80 denominator = kArcMinutesPerMil * spacing;
    return numerator / denominator;
}

Real80 VerticalAngleAt(const LeadingLine& line, Real80 distance) {
    // Operand for operand as ComputeVerticalAngle: the same bits, the same faults.
    const Real80 rearRise = line.rear - line.eye;
    const Real80 rearSlope = rearRise / (line.spacing + distance);
    const Real80 frontRise = line.front - line.eye;
    const Real80 slopes = rearSlope - frontRise / distance;
    return (slopes - line.spacing * kSpacingCorrection) * kArcMinutesPerMil;
}

Real80 LowestGoodAngle() {
    return FromInt64(2);
}

Real80 HighestGoodAngle() {
    return FromInt64(14);
}

bool WithinGoodAngles(Real80 angle) {
    return !Less(angle, LowestGoodAngle()) && !Less(HighestGoodAngle(), angle);
}

namespace {

TrackPoint PointAt(const LeadingLine& line, Real80 distance, bool observed) {
    TrackPoint point;
    point.distance = distance;
    point.halfWidth = CorridorHalfWidth(line.angle, line.spacing, distance);
    point.verticalAngle = VerticalAngleAt(line, distance);
    point.withinLimits = WithinGoodAngles(point.verticalAngle);
    point.observed = observed;
    return point;
}

} // namespace

void ComputeTrack(const LeadingLine& line, std::size_t pointCount, const Real80* observed,
                  std::vector<TrackPoint>& points) {
    points.clear();
    points.reserve(pointCount + 1);
    const Real80 count = FromInt64(static_cast<int64_t>(pointCount));
    // Each rounded step keeps the order of its exact value, so the grid runs
    // one way with k, the range's way: walked from its smallest end, it comes
    // in order of distance without sorting.
    const bool growing = !Less(line.range, Real80());
    bool observedDue = observed != nullptr;
    for (std::size_t step = 0; step < pointCount; ++step) {
        const std::size_t k = growing ? step + 1 : pointCount - step;
        const Real80 distance =
            k == pointCount ? line.range : line.range * FromInt64(static_cast<int64_t>(k)) / count;
        if (observedDue && !Less(distance, *observed)) {
            // The observer's point joins the grid in its place, or marks
            // the grid point of the same value.
            observedDue = false;
            if (Less(*observed, distance)) {
                points.push_back(PointAt(line, *observed, true));
            } else {
                points.push_back(PointAt(line, distance, true));
                continue;
            }
        }
        points.push_back(PointAt(line, distance, false));
    }
    if (observedDue) points.push_back(PointAt(line, *observed, true));
}

} // namespace stvor
