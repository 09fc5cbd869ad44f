// The commands that follow the leading line along its track: `track`, the
// corridor and the vertical angle at even steps from the front mark to the
// range, and `rear-height`, the least height of the rear mark for a vertical
// angle at a distance. Their rows stand in the command table (Commands.cpp);
// their options are read with the others (Options.cpp).
#pragma once

#include "Commands.h"
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace stvor::cli {

struct TrackOptions {
    std::optional<std::string> points;   // --points N, for track
    std::optional<std::string> distance; // --distance X, for track
    std::optional<std::string> angle;    // --angle B, for rear-height
};

// The points of a track without --points.
inline constexpr std::size_t kDefaultTrackPoints = 10;

// What is wrong with `options` for `command` (an option of another command,
// a --points that is no whole number from 1 to the most points), or empty.
std::string TrackOptionsProblem(const TrackOptions& options, const Command& command);

// The options of this run, and the character between the columns of a
// track's rows (the delimiter; TAB inside a CSV record, which splits them).
void UseTrackOptions(const TrackOptions& options, char columnDelimiter);

// track RANGE ANGLE DEVIATION REAR EYE FRONT SPACING: one row per point,
// rows ended by '\n' but the last, of the distance, the half-width of the
// corridor, the vertical angle and "yes" or "no" for 2' to 14'.
void RunTrack(std::span<const std::string_view> operands, ResultForm form, std::string& result);

// rear-height EYE FRONT SPACING DISTANCE: the rear mark's height for the
// vertical angle of --angle (2 without it).
void RunRearHeight(std::span<const std::string_view> operands, ResultForm form,
                   std::string& result);

} // namespace stvor::cli
