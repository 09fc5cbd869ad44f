// The commands along the track, `track` and `rear-height`: their worked
// results, faults, options and tables, and every digit they write against
// this machine's own core, so that a build for another processor, or under
// Node, is held to the same numbers.
#include "CliProcess.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "FormatResult.h"
#include "ReadNumber.h"
#include "RearMarkHeight.h"
#include "Track.h"
#include <gtest/gtest.h>
#include <random>

namespace stvor::cli_test {
namespace {

// A run without standard input of its own, where both output streams are compared in full.
struct SingleCase {
    std::vector<std::string> args;
    std::string out;
    // The whole of standard error, so an empty text demands that the program stays silent there.
    std::string err;
    int exitCode;
};

// The command line itself labels a failure, so these cases carry no name.
void ExpectCases(const std::vector<SingleCase>& cases) {
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(DescribedCommand(c.args));
        EXPECT_TRUE(Produced(RunCli(c.args), c.out, c.err, c.exitCode));
    }
}

// In the order that track takes them: range 30, angle 3, deviation 100, rear 50, eye 20, front 20
// and spacing 10.6.
const std::vector<std::string> kStart = {"30", "3", "100", "50", "20", "20", "10.6"};

// Builds options, the word track, then the operands. The options come by value and are extended in
// place; leaving out the operands gives kStart, so a test names only what it changes.
std::vector<std::string> Track(std::vector<std::string> options,
                               const std::vector<std::string>& operands = kStart) {
    options.push_back("track");
    options.insert(options.end(), operands.begin(), operands.end());
    return options;
}

// Takes eye, front, spacing and distance; the required angle is 2 unless --angle gives another.
TEST(CliRearHeight, GivesTheLeastHeightForTheAngle) {
    // The expected heights grow by (30 + 10.6) / 3.44 = 11.8 for each further minute: 14' is 12
    // more than 2', and 70.7 + 12 * 11.8 = 212.3. An angle of 0.2446 leads back to 50.0, the rear
    // height in kStart. The decimal mark applies to the option's value as well as to the operands.
    ExpectCases({
        // The README's example: 2' at 30 km needs 70.7 m, not the 50 m of the texts at start.
        {{"rear-height", "20", "20", "10.6", "30"}, "70.7\n", "", 0},
        {{"--angle", "14", "rear-height", "20", "20", "10.6", "30"}, "212.3\n", "", 0},
        {{"rear-height", "--angle=0.2446", "20", "20", "10.6", "30"}, "50.0\n", "", 0},
        {{"--digits", "3", "rear-height", "20", "20", "10.6", "30"}, "70.717\n", "", 0},
        {{"--decimal-mark", ",", "--angle", "2,5", "rear-height", "5", "20", "1,5", "2"},
         "34,1\n",
         "",
         0},
    });
}

// At distance 0 the fault depends on the heights: front 25 against eye 20 divides 5 by zero, while
// equal heights make it 0 / 0.
TEST(CliRearHeight, FaultsAsTheAngleCalculationsRaiseThem) {
    // Two cases hold two bad texts each, to fix which one is reported. The spacing is met before
    // the front although it is given after it, and the value of --angle before the eye.
    ExpectCases({
        {{"rear-height", "20", "25", "10.6", "0"},
         "",
         "stvor-cli: Floating point division by zero.\n",
         1},
        {{"rear-height", "20", "20", "10.6", "0"},
         "",
         "stvor-cli: Invalid floating point operation.\n",
         1},
        // Eye, distance, spacing, front: the order in which the angle meets them.
        {{"rear-height", "20", "front", "spacing", "30"},
         "",
         "stvor-cli: 'spacing' is not a valid floating point value.\n",
         1},
        {{"--angle", "two", "rear-height", "eye", "20", "10.6", "30"},
         "",
         "stvor-cli: 'two' is not a valid floating point value.\n",
         1},
    });
}

// The range is split into equal steps and the last point is the range itself: three points over 30
// lie at 10, 20 and 30.
TEST(CliTrack, WritesOneRowPerPoint) {
    // A distance between two points adds a row in its place, as 20.5 does; one that is already a
    // point, as 30, adds none. The row at 30 says no in the third case though its angle prints as
    // 2.0: 70.7 is a little under the 70.717 needed for 2', and the half-width 100.2 is more than
    // the deviation of 100.
    ExpectCases({
        {Track({"--points", "3"}),
         "10.0\t16.9\t2.7\tyes\n20.0\t50.4\t1.1\tno\n30.0\t100.2\t0.2\tno\n", "", 0},
        // The point of observation joins the grid in its place, and is the window's 0.2 at 30.
        {Track({"--points=2", "--distance", "20.5"}),
         "15.0\t31.6\t1.7\tno\n20.5\t52.5\t1.0\tno\n30.0\t100.2\t0.2\tno\n", "", 0},
        {Track({"--points", "2", "--distance", "30"},
               {"30", "3", "100", "70.7", "20", "20", "10.6"}),
         "15.0\t31.6\t4.5\tyes\n30.0\t100.2\t2.0\tno\n", "", 0},
        {Track({"--points", "1", "--digits", "2", "--decimal-mark", ","},
               {"30", "3", "100", "50", "20", "20", "10,6"}),
         "30,00\t100,21\t0,24\tno\n", "", 0},
    });
    // Ten points without the option.
    const ProcessResult ten = RunCli(Track({}));
    // Every row ends in a line end, so counting those counts the rows.
    EXPECT_EQ(std::count(ten.out.begin(), ten.out.end(), '\n'), 10);
}

// No rows come out before the message, even where the nearer points could be computed, so a script
// never takes half a track for a whole one.
TEST(CliTrack, AnswersAFaultAnywhereForTheWholeCase) {
    // With both front and spacing unreadable, the spacing, Edit8, is the one reported. A distance
    // of 0 is invalid rather than a division by zero because front and eye are both 20 in kStart.
    ExpectCases({
        {Track({}, {"30", "3", "100", "50", "20", "20", "0"}), "",
         "stvor-cli: Floating point division by zero.\n", 1},
        {Track({"--distance", "0"}), "", "stvor-cli: Invalid floating point operation.\n", 1},
        {Track({"--distance", "far"}), "",
         "stvor-cli: 'far' is not a valid floating point value.\n", 1},
        {Track({}, {"30", "3", "100", "50", "20", "h", "Edit8"}), "",
         "stvor-cli: 'Edit8' is not a valid floating point value.\n", 1},
    });
}

TEST(CliTrack, RefusesOptionsOfOtherCommands) {
    // Both ends of the accepted number of points are tried from outside, 0 and 100001, then a
    // number with a letter after it, and then options given to commands that do not take them.
    for (const auto& args : std::vector<std::vector<std::string>>{
             Track({"--points", "0"}),
             Track({"--points", "100001"}),
             Track({"--points", "2x"}),
             Track({"--angle", "2"}),
             {"--points", "3", "spacing", "30", "3", "100"},
             {"--distance", "3", "rear-height", "20", "20", "10.6", "30"}}) {
        SCOPED_TRACE(DescribedCommand(args));
        const ProcessResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // The usage text marks the refusal as one of the command line; a fault in the numbers is
        // answered without it.
        EXPECT_NE(result.err.find("Usage: stvor-cli"), std::string::npos) << result.err;
    }
}

// The operands are repeated on each point's record, so every record stands alone. A faulty case
// gives one record whatever the number of points, with the four result columns empty and the
// message under status.
TEST(CliTrack, CsvHasARecordPerPointAndOneForAFault) {
    ExpectCases({
        {Track({"--csv", "--points", "2"}),
         "range,angle,deviation,rear,eye,front,spacing,distance,half-width,vertical-angle,within,"
         "status\r\n"
         "30,3,100,50,20,20,10.6,15.0,31.6,1.7,no,ok\r\n"
         "30,3,100,50,20,20,10.6,30.0,100.2,0.2,no,ok\r\n",
         "", 0},
        {Track({"--csv", "--delimiter", ";", "--decimal-mark", ","},
               {"30", "3", "100", "50", "20", "20", "0"}),
         "range;angle;deviation;rear;eye;front;spacing;distance;half-width;vertical-angle;within;"
         "status\r\n"
         "30;3;100;50;20;20;0;;;;;Floating point division by zero.\r\n",
         "", 1},
    });
}

TEST(CliTrack, BatchGivesEachCasesRowsInTurn) {
    ProcessOptions input;
    // The header puts front first, so the rows come out right only if its names are followed. The
    // second case has spacing 0 and is answered by one error line in place of its two rows.
    input.input = "Front\tRange\tAngle\tDeviation\tRear\tEye\tSpacing\n"
                  "20\t30\t3\t100\t50\t20\t10.6\n"
                  "20\t30\t3\t100\t50\t20\t0\n";
    EXPECT_TRUE(Produced(RunCli({"--header", "--points", "2", "track"}, input),
                         "distance\thalf-width\tvertical-angle\twithin\n"
                         "15.0\t31.6\t1.7\tno\n30.0\t100.2\t0.2\tno\n"
                         "error: Floating point division by zero.\n",
                         "", 1));
}

// ---------------------------------------------------------------------------
// Every digit, against this machine's core.

std::string Text(std::mt19937_64& random, int digits) {
    // From 1 to 999, so the number never starts with 0.
    std::string text = std::to_string(1 + random() % 999);
    // Keeps between one and the given number of leading digits: 573 with 2 becomes 5 or 57. The
    // first digit is not 0, so the number is at least 1 and no operand is zero.
    text = text.substr(0, 1 + random() % static_cast<unsigned>(digits));
    // The fraction is written without a leading zero, so 7 gives .7 and not .07.
    text += "." + std::to_string(random() % 100);
    return text;
}

TEST(CliTrack, EveryDigitAsThisMachinesCoreComputesIt) {
    // Set before the first ReadNumber, because the texts made below are written with a point.
    SetDecimalMark('.');
    // A fixed seed gives the same cases on every run. The standard fixes this generator's
    // sequence, and taking remainders instead of using a library distribution keeps the texts the
    // same on every platform.
    std::mt19937_64 random(28);
    // Inputs and expected outputs are gathered over the loop, so each command is started once for
    // all 150 cases.
    std::string tracks, heights, expectedTracks, expectedHeights;
    // Used again on each turn. The whole vector is read as one case's rows, so ComputeTrack has to
    // replace what the turn before left in it.
    std::vector<TrackPoint> points;
    for (int i = 0; i < 150; ++i) {
        // Elements in braces are evaluated from left to right, so the draws from random keep their
        // order. The positions are the operands of track, and the assignments below follow them.
        const std::vector<std::string> t = {Text(random, 2), Text(random, 1), Text(random, 3),
                                            Text(random, 3), Text(random, 2), Text(random, 3),
                                            Text(random, 2)};
        LeadingLine line;
        line.range = ReadNumber(t[0]);
        line.angle = ReadNumber(t[1]);
        line.deviation = ReadNumber(t[2]);
        line.rear = ReadNumber(t[3]);
        line.eye = ReadNumber(t[4]);
        line.front = ReadNumber(t[5]);
        line.spacing = ReadNumber(t[6]);
        // Has to agree with the --distance 7.25 given to the program below, just as the 6 in the
        // next call agrees with --points 6.
        const Real80 observed = ReadNumber("7.25");
        ComputeTrack(line, 6, &observed, points);
        for (std::size_t k = 0; k < t.size(); ++k)
            tracks += t[k] + (k + 1 < t.size() ? "\t" : "\n");
        for (const TrackPoint& p : points) {
            // Each View is copied into a std::string within the same expression, while the
            // formatted value it looks into still exists.
            expectedTracks += std::string(FormatAllDigits(p.distance).View()) + "\t" +
                              std::string(FormatAllDigits(p.halfWidth).View()) + "\t" +
                              std::string(FormatAllDigits(p.verticalAngle).View()) + "\t" +
                              (p.withinLimits ? "yes\n" : "no\n");
        }
        // The same texts in the order of rear-height: eye, front, spacing, and the range in the
        // place of the distance.
        heights += t[4] + "\t" + t[5] + "\t" + t[6] + "\t" + t[0] + "\n";
        // The last argument, 3.5, is what --angle gives the program below.
        expectedHeights +=
            std::string(FormatAllDigits(RearMarkHeight(line.eye, line.front, line.spacing,
                                                       line.range, ReadNumber("3.5")))
                            .View()) +
            "\n";
    }
    ProcessOptions input;
    input.input = tracks;
    // Exit 0 demands that none of the 150 cases is a fault, which fits operands that are never
    // zero.
    EXPECT_TRUE(
        Produced(RunCli({"--digits", "all", "--points", "6", "--distance", "7.25", "track"}, input),
                 expectedTracks, "", 0));
    // The options object is used again; only its input changes for the second command.
    input.input = heights;
    EXPECT_TRUE(Produced(RunCli({"--digits=all", "--angle", "3.5", "rear-height"}, input),
                         expectedHeights, "", 0));
}

} // namespace
} // namespace stvor::cli_test
