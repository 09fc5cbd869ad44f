#include "Track.h"

#include "LeadingLineConstants.h"
#include "ReadNumber.h"
#include <algorithm>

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

void ComputeTrack(const LeadingLine& line, std::size_t pointCount, const Real80* observed,
                  std::vector<TrackPoint>& points) {
    points.clear();
    const Real80 count = FromInt64(static_cast<int64_t>(pointCount));
    std::vector<Real80> distances;
    distances.reserve(pointCount + 1);
    for (std::size_t k = 1; k < pointCount; ++k)
        distances.push_back(line.range * FromInt64(static_cast<int64_t>(k)) / count);
    distances.push_back(line.range);
    // By distance, whichever way the range runs; the observer's point joins
    // them there, once.
    std::sort(distances.begin(), distances.end(), Less);
    std::size_t observedAt = distances.size();
    if (observed) {
        const auto place = std::lower_bound(distances.begin(), distances.end(), *observed, Less);
        observedAt = static_cast<std::size_t>(place - distances.begin());
        if (place == distances.end() || Less(*observed, *place)) distances.insert(place, *observed);
    }
    points.reserve(distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
        TrackPoint point;
        point.distance = distances[i];
        point.halfWidth = CorridorHalfWidth(line.angle, line.spacing, point.distance);
        point.verticalAngle = VerticalAngleAt(line, point.distance);
        point.withinLimits = WithinGoodAngles(point.verticalAngle);
        point.observed = i == observedAt;
        points.push_back(point);
    }
}

} // namespace stvor
