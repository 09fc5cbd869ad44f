// The leading line along its track on arbitrary field texts. The first byte
// chooses the decimal mark (a comma when bit 0x20 is clear, else a full
// stop) and the number of points (1 to 32, from its low five bits); the
// rest, split at zero bytes, gives the texts of Edit1 to Edit8 in field
// order, the texts at start standing in for those left out (10.6 in Edit8).
//
// The fields are read once each in the buttons' order and none is written;
// only the core's four faults leave it, and the host's floating-point setting
// stays as it was. A track that succeeds has its points in order of
// distance, Edit6's among them exactly once; each point's figures are the
// formulas' own for that distance, and at Edit6's distance the angle has the
// bits of the window's VerticalAngle whenever that succeeds. On x86 hosts
// every point and the rear mark's height for 2' at the range are worked again
// on the x87 unit, and the bits and faults must agree.
#include "DecimalMark.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FuzzCheck.h"
#include "HostFloatState.h"
#include "RearMarkHeight.h"
#include "Track.h"
#include "VerticalAngle.h"
#include "X87Track.h"
#include <array>
#include <string>
#include <vector>

using namespace stvor;

namespace {

class Fields : public FieldAccess {
public:
    std::array<std::string, kControlCount> texts;
    std::vector<Control> reads;
    std::string ReadField(Control control) override {
        reads.push_back(control);
        return texts[ControlIndex(control)];
    }
    void WriteField(Control, std::string_view) override { fuzz::Fail("the track wrote a field"); }
};

const std::array<const char*, 8> kTextsAtStart = {"30", "3", "100", "50", "20", "30", "20", "10.6"};

#if defined(STVOR_HAVE_X87)
void CheckOnX87(const LeadingLine& line, const std::vector<TrackPoint>& points) {
    for (const TrackPoint& point : points) {
        const auto width = x87::CorridorOnX87(line.angle, line.spacing, point.distance);
        FUZZ_CHECK(width.fault == x87::CalculationFault::None && width.value == point.halfWidth,
                   "corridor at " + fuzz::Bits(point.distance));
        const auto angle = x87::VerticalAngleAtOnX87(line.rear, line.eye, line.front, line.spacing,
                                                     point.distance);
        FUZZ_CHECK(angle.fault == x87::CalculationFault::None && angle.value == point.verticalAngle,
                   "angle at " + fuzz::Bits(point.distance));
    }
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::SetCurrentInput(data, size);
    SetDecimalMark((data[0] & 0x20) != 0 ? '.' : ',');
    const std::size_t count = 1 + (data[0] & 0x1F);

    Fields fields;
    for (std::string& text : fields.texts)
        text = "0";
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < kTextsAtStart.size(); ++i) {
        std::string text = kTextsAtStart[i];
        if (start <= rest.size()) {
            const std::size_t end = std::min(rest.find('\0', start), rest.size());
            text = std::string(rest.substr(start, end - start));
            start = end + 1;
        }
        fields.texts[i] = text;
    }

    const auto before = fuzz::HostFloatState::Capture();
    std::vector<TrackPoint> points;
    LeadingLine line;
    bool read = false;
    bool ok = false;
    try {
        line = ReadLeadingLine(fields, true);
        read = true;
        ComputeTrack(line, count, &line.distance, points);
        ok = true;
    } catch (const Exception&) {
        // One of the four faults: its class and message are the calculations'.
    } catch (...) {
        fuzz::Fail("the track threw something that is no fault of the core");
    }
    const auto after = fuzz::HostFloatState::Capture();
    FUZZ_CHECK(after == before, "before: " + before.Describe() + "; after: " + after.Describe());

    const std::array kOrder{Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4,
                            Control::Edit5, Control::Edit6, Control::Edit8, Control::Edit7};
    FUZZ_CHECK(fields.reads.size() <= kOrder.size(), "read a field twice");
    for (std::size_t i = 0; i < fields.reads.size(); ++i)
        FUZZ_CHECK(fields.reads[i] == kOrder[i], "read out of order");
    if (read) FUZZ_CHECK(fields.reads.size() == kOrder.size(), "a field left unread");
    if (!ok) return 0;

    FUZZ_CHECK(points.size() == count || points.size() == count + 1, "number of points");
    std::size_t observed = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TrackPoint& point = points[i];
        // The smallest first; a tiny range can round to equal steps.
        if (i > 0) FUZZ_CHECK(!Less(point.distance, points[i - 1].distance), "out of order");
        observed += point.observed ? 1 : 0;
        FUZZ_CHECK(point.halfWidth == CorridorHalfWidth(line.angle, line.spacing, point.distance),
                   "corridor");
        FUZZ_CHECK(point.verticalAngle == VerticalAngleAt(line, point.distance), "angle");
        FUZZ_CHECK(point.withinLimits == WithinGoodAngles(point.verticalAngle), "limits");
        if (point.observed) {
            FUZZ_CHECK(!Less(point.distance, line.distance) && !Less(line.distance, point.distance),
                       "observed at another distance");
            Fields again = fields;
            try {
                FUZZ_CHECK(ComputeVerticalAngle(again) == point.verticalAngle,
                           "not the window's angle at Edit6");
            } catch (const Exception&) {
                // The window's own fault, where the track's distance differs
                // from the field's by no bit: cannot be, as the steps are one.
                fuzz::Fail("the window faulted where the track did not");
            }
        }
    }
    FUZZ_CHECK(observed == 1, "Edit6's point not once");

#if defined(STVOR_HAVE_X87)
    CheckOnX87(line, points);
    Real80 height;
    x87::CalculationFault fault = x87::CalculationFault::None;
    try {
        height = RearMarkHeight(line.eye, line.front, line.spacing, line.range, LowestGoodAngle());
    } catch (const EZeroDivide&) {
        fault = x87::CalculationFault::ZeroDivide;
    } catch (const EInvalidOp&) {
        fault = x87::CalculationFault::InvalidOp;
    } catch (const EOverflow&) {
        fault = x87::CalculationFault::Overflow;
    }
    const auto unit =
        x87::RearMarkHeightOnX87(line.eye, line.front, line.spacing, line.range, LowestGoodAngle());
    FUZZ_CHECK(unit.fault == fault &&
                   (fault != x87::CalculationFault::None || unit.value == height),
               "rear mark's height");
#endif
    return 0;
}
