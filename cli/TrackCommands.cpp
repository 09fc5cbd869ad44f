/*
 * Answers the commands track and rear-height, and checks and keeps the options that belong to
 * them. The run functions receive only operands, a form and a result, so the options reach them
 * another way: TrackOptionsProblem judges them against the command, UseTrackOptions stores them,
 * and RunTrack and RunRearHeight read that store. UseTrackOptions must therefore come before a run
 * and must not overlap one, as the store has no lock. Once it is filled, threads may run side by
 * side, since each has its own fields and points.
 */
#include "TrackCommands.h"

#include "DisplayText.h"
#include "FormatResult.h"
#include "OperandFields.h"
#include "ReadNumber.h"
#include "RearMarkHeight.h"
#include "ResultDigits.h"
#include "Track.h"
#include <array>
#include <vector>

namespace stvor::cli {

namespace {

// The options of the one run of the program.
struct Settings {
    TrackOptions options;
    std::size_t points = kDefaultTrackPoints;
    char columnDelimiter = '\t';
};

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

// The --points text as a count, or 0 when it is none from 1 to the most.
std::size_t PointCount(std::string_view text) {
    // Six digits at most keep the sum at or below 999999, so it cannot overflow. Leading zeros
    // count: "000010" reads as 10, but "0000010" is refused.
    if (text.empty() || text.size() > 6) return 0;
    std::size_t count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    return count <= kMaxTrackPoints ? count : 0;
}

// Adds to `out`, where FormatWithDigits replaces its target; without the separate `text` it would
// wipe the columns already in the row.
void AppendResult(Real80 value, ResultForm form, std::string& out) {
    switch (form.kind) {
    case ResultForm::Kind::Shown: out += FormatResult(value).View(); return;
    case ResultForm::Kind::AllDigits: out += FormatAllDigits(value).View(); return;
    case ResultForm::Kind::Digits: {
        std::string text;
        FormatWithDigits(value, form.digits, text);
        out += text;
        return;
    }
    }
}

} // namespace

// The command is checked before the value, so a bad --points given to another command is reported
// as misplaced.
std::string TrackOptionsProblem(const TrackOptions& options, const Command& command) {
    const bool track = command.name == "track";
    const bool rear = command.name == "rear-height";
    if (options.points && !track) return "--points is an option of track only";
    if (options.distance && !track) return "--distance is an option of track only";
    if (options.angle && !rear) return "--angle is an option of rear-height only";
    if (options.points && PointCount(*options.points) == 0) {
        return "--points takes a whole number from 1 to " + std::to_string(kMaxTrackPoints) +
               ", not '" + DisplayText(*options.points) + "'";
    }
    return {};
}

// Expects options that TrackOptionsProblem has passed: a refused --points text would be stored
// here as zero points.
void UseTrackOptions(const TrackOptions& options, char columnDelimiter) {
    Settings& settings = CurrentSettings();
    settings.options = options;
    settings.points = options.points ? PointCount(*options.points) : kDefaultTrackPoints;
    settings.columnDelimiter = columnDelimiter;
}

void RunTrack(std::span<const std::string_view> operands, ResultForm form, std::string& result) {
    static constexpr std::array kInputs{Control::Edit1, Control::Edit2, Control::Edit3,
                                        Control::Edit4, Control::Edit5, Control::Edit7,
                                        Control::Edit8};
    // One set per thread, for a batch answered in pieces side by side.
    static thread_local OperandFields fields;
    static thread_local std::vector<TrackPoint> points;
    const Settings& settings = CurrentSettings();
    // The order of kInputs is that of the operands, and at least seven must be given, as the index
    // is unchecked. Edit6, the distance in RunRearHeight, is left out.
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        fields.Set(kInputs[i], operands[i]);
    const LeadingLine line = ReadLeadingLine(fields, false);
    Real80 observed;
    if (settings.options.distance) observed = ReadNumber(*settings.options.distance);
    ComputeTrack(line, settings.points, settings.options.distance ? &observed : nullptr, points);
    result.clear();
    for (const TrackPoint& point : points) {
        // Each row has text, so `result` is empty only before the first.
        if (!result.empty()) result += '\n';
        AppendResult(point.distance, form, result);
        result += settings.columnDelimiter;
        AppendResult(point.halfWidth, form, result);
        result += settings.columnDelimiter;
        AppendResult(point.verticalAngle, form, result);
        result += settings.columnDelimiter;
        result += point.withinLimits ? "yes" : "no";
    }
}

void RunRearHeight(std::span<const std::string_view> operands, ResultForm form,
                   std::string& result) {
    static constexpr std::array kInputs{Control::Edit5, Control::Edit7, Control::Edit8,
                                        Control::Edit6};
    static thread_local OperandFields fields;
    const Settings& settings = CurrentSettings();
    // The angle first: a text of it that is no number is the call's own fault.
    const Real80 angle =
        settings.options.angle ? ReadNumber(*settings.options.angle) : LowestGoodAngle();
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        fields.Set(kInputs[i], operands[i]);
    result.clear();
    AppendResult(ComputeRearMarkHeight(fields, angle), form, result);
}

} // namespace stvor::cli
