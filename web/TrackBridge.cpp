// The page's track panel in the core: the corridor and the vertical angle
// along the track from the page's eight fields, with every figure the panel
// shows as text made by FormatResult, and the numbers the drawing places by.
// Nothing is written into a field.
#include "Faults.h"
#include "FormatResult.h"
#include "PageFields.h"
#include "RearMarkHeight.h"
#include "Track.h"

#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

// clang-format off
EM_JS(void, stvor_page_track, (const char* json, int size), {
    Module.trackJson = stvorTextFromCore(json, size);
});
// clang-format on

namespace {

// A place on the drawing, not a figure: the value's top 53 significand bits
// as a whole number and the power of two that scales them, [m, e] with the
// sign on m, which the page turns into the nearest double as m * 2 ** e.
// Integers only (the integer to_chars), so that no floating-point text
// conversion is linked in.
void AppendWhole(std::string& out, int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendPlace(std::string& out, stvor::Real80 value) {
    const int exponent = value.ExponentField();
    const uint64_t top = value.Significand() >> 11;
    out += '[';
    const auto whole = static_cast<int64_t>(top);
    AppendWhole(out, value.Sign() ? -whole : whole);
    out += ',';
    AppendWhole(out, (exponent == 0 ? 1 : exponent) - 16383 - 52);
    out += ']';
}

// A JSON string: quotes, backslashes and control characters (a NUL among
// them) escaped, every other byte as it is.
void AppendText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// "name":{"at":place,"text":"..."}
void AppendFigure(std::string& out, const char* name, stvor::Real80 value) {
    out += '"';
    out += name;
    out += "\":{\"at\":";
    AppendPlace(out, value);
    out += ",\"text\":";
    AppendText(out, stvor::FormatResult(value).View());
    out += '}';
}

std::string Fault(const stvor::Exception& fault) {
    std::string out = "{\"state\":\"fault\",\"fault\":";
    AppendText(out, stvor::WithFullStop(fault.Message()));
    return out + '}';
}

std::string Track(int pointCount) {
    PageFields fields;
    stvor::LeadingLine line;
    try {
        line = stvor::ReadLeadingLine(fields, true);
    } catch (const stvor::EConvertError&) {
        // A field that the buttons could not read yet: nothing to draw.
        return "{\"state\":\"empty\"}";
    }
    try {
        std::vector<stvor::TrackPoint> points;
        const std::size_t count = pointCount < 1 ? 1 : static_cast<std::size_t>(pointCount);
        stvor::ComputeTrack(line, count < stvor::kMaxTrackPoints ? count : stvor::kMaxTrackPoints,
                            &line.distance, points);
        const stvor::Real80 height = stvor::RearMarkHeight(line.eye, line.front, line.spacing,
                                                           line.range, stvor::LowestGoodAngle());
        std::string out = "{\"state\":\"ok\",";
        AppendFigure(out, "range", line.range);
        out += ',';
        AppendFigure(out, "deviation", line.deviation);
        out += ',';
        AppendFigure(out, "deviationBelow", -line.deviation);
        out += ',';
        AppendFigure(out, "spacing", line.spacing);
        out += ',';
        AppendFigure(out, "height", height);
        out += ',';
        AppendFigure(out, "zero", stvor::Real80());
        out += ',';
        AppendFigure(out, "low", stvor::LowestGoodAngle());
        out += ',';
        AppendFigure(out, "high", stvor::HighestGoodAngle());
        // The distance axis in quarters of the range.
        out += ",\"ticks\":[";
        const stvor::Real80 four = stvor::FromInt64(4);
        for (int k = 0; k <= 4; ++k) {
            if (k) out += ',';
            out += '{';
            AppendFigure(out, "x", line.range * stvor::FromInt64(k) / four);
            out += '}';
        }
        out += "],\"points\":[";
        for (std::size_t i = 0; i < points.size(); ++i) {
            const stvor::TrackPoint& point = points[i];
            if (i) out += ',';
            out += '{';
            AppendFigure(out, "x", point.distance);
            out += ',';
            AppendFigure(out, "w", point.halfWidth);
            out += ',';
            AppendFigure(out, "b", point.verticalAngle);
            out += point.withinLimits ? ",\"within\":true" : ",\"within\":false";
            out += point.observed ? ",\"observed\":true}" : ",\"observed\":false}";
        }
        return out + "]}";
    } catch (const stvor::Exception& fault) {
        return Fault(fault);
    }
}

} // namespace

extern "C" {

// The track of the page's fields in `points` even steps, as JSON in
// Module.trackJson: {"state":"empty"} while a field holds no number,
// {"state":"fault","fault":message} when a step faulted, else the figures.
EMSCRIPTEN_KEEPALIVE void stvor_track(int points) {
    // Whole, as the page's other texts cross: a fault's message may quote a
    // field, and a field may hold a NUL.
    const std::string json = Track(points);
    stvor_page_track(json.data(), static_cast<int>(json.size()));
}

} // extern "C"
