// The corridor, the angle along the track and the rear mark's height:
// against a table that exact rational arithmetic made (TrackCases.inc), bit
// for bit against the host's x87 unit on random operands, and against the
// window's two calculations: the corridor at the range is the allowed
// deviation, the angle at Edit6's distance is Label11's, and the height
// found for an angle gives that angle back.
#include "Track.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FormatResult.h"
#include "MarkSpacing.h"
#include "ReadNumber.h"
#include "RearMarkHeight.h"
#include "VerticalAngle.h"
#include "X87Track.h"

#include "NumberTextTestSupport.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace stvor;
using numtext_test::Describe;
using numtext_test::ScopedDecimalMark;
using x87::CalculationFault;
using Fault = CalculationFault;

// The numeric values matter: the differential test casts trial % 3 to this type, so 0, 1 and 2
// must stay in use. A further formula needs that modulus raised, a case in RunCore and one in the
// test's own switch.
enum class Formula { Corridor, VerticalAngle, RearHeight };

// An 80-bit number as its raw sign-and-exponent word and its significand. It stays a plain
// aggregate so that the table can write a number as a braced pair, with no decimal text that would
// itself need rounding.
struct Bits {
    uint16_t signExp;
    uint64_t significand;
    Real80 Value() const { return Real80::FromBits(signExp, significand); }
};

// One row of the table, initialised by position, so the members must keep the order in which the
// rows give them. `why` and `exact` serve only the failure message; the comparison uses `fault`
// and `result`.
struct ExactCase {
    Formula formula;
    const char* why;
    Bits operands[5]; // in the order of the formula's parameters
    Fault fault;
    Bits result;       // each step rounded once, by the table's own arithmetic
    const char* exact; // the exact value of the formula, 30 digits
};

const ExactCase kExactCases[] = {
#include "TrackCases.inc"
};

// Turns the four calculation faults into a value that can be compared. On a fault the assignment
// never happens, so `value` keeps its default and says nothing; look at `fault` first. Another
// kind of exception passes through and fails the test. The callable has to return something
// assignable to `value`, which is why callers that only want the fault return an empty Real80.
template <class F> x87::CalculationOutcome Caught(F compute) {
    x87::CalculationOutcome outcome;
    try {
        outcome.value = compute();
    } catch (const EConvertError&) {
        outcome.fault = Fault::Convert;
    } catch (const EZeroDivide&) {
        outcome.fault = Fault::ZeroDivide;
    } catch (const EInvalidOp&) {
        outcome.fault = Fault::InvalidOp;
    } catch (const EOverflow&) {
        outcome.fault = Fault::Overflow;
    }
    return outcome;
}

// Fills only the four members that the vertical angle is computed from. The range and the
// observer's distance are not set here, so such a line suits VerticalAngleAt but not ComputeTrack.
LeadingLine LineOf(Real80 rear, Real80 eye, Real80 front, Real80 spacing) {
    LeadingLine line;
    line.rear = rear;
    line.eye = eye;
    line.front = front;
    line.spacing = spacing;
    return line;
}

// A slot of `o` means something different for each formula. The corridor takes angle, spacing and
// range and ignores o[3] and o[4]; the vertical angle takes rear, eye, front, spacing and
// distance; the rear height takes eye, front, spacing, distance and angle. Table rows and the x87
// calls must use the same order.
x87::CalculationOutcome RunCore(Formula formula, const std::array<Real80, 5>& o) {
    switch (formula) {
    case Formula::Corridor: return Caught([&] { return CorridorHalfWidth(o[0], o[1], o[2]); });
    case Formula::VerticalAngle:
        return Caught([&] { return VerticalAngleAt(LineOf(o[0], o[1], o[2], o[3]), o[4]); });
    case Formula::RearHeight:
        return Caught([&] { return RearMarkHeight(o[0], o[1], o[2], o[3], o[4]); });
    }
    // Reached only with a value outside the enumerators; the cases above all return.
    return {};
}

::testing::AssertionResult Same(const char* what, const x87::CalculationOutcome& core, Fault fault,
                                Real80 value) {
    // The faults must match first, and the values count only where no fault is expected, since a
    // faulted outcome carries no result. An operand set that divides by zero on both sides
    // therefore passes whatever the two values hold.
    if (core.fault == fault && (fault != Fault::None || core.value == value))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure()
                   << what << "\n  core:     " << x87::CalculationFaultName(core.fault);
    if (core.fault == Fault::None) failure << " " << Describe(core.value);
    failure << "\n  expected: " << x87::CalculationFaultName(fault);
    if (fault == Fault::None) failure << " " << Describe(value);
    return failure;
}

TEST(TrackExact, EachStepRoundedOnceAsExactArithmeticRoundsIt) {
    for (const ExactCase& c : kExactCases) {
        std::array<Real80, 5> operands;
        for (std::size_t i = 0; i < operands.size(); ++i)
            operands[i] = c.operands[i].Value();
        // The joined message is a temporary, but it lives until the end of this full expression,
        // so the pointer from c_str() holds while Same runs. EXPECT rather than ASSERT lets the
        // remaining rows run after a mismatch.
        EXPECT_TRUE(Same((std::string(c.why) + " (exact " + c.exact + ")").c_str(),
                         RunCore(c.formula, operands), c.fault, c.result.Value()));
    }
}

// ---------------------------------------------------------------------------
// Against the x87 unit.

#if defined(STVOR_HAVE_X87)
// Random bits over the whole range now and then, else the magnitudes of a
// leading line with every significand bit random.
Real80 RandomOperand(std::mt19937_64& random) {
    // Setting the top bit makes the number normalised; the denormal case below shifts it away
    // again.
    const uint64_t significand = random() | 0x8000000000000000u;
    const uint16_t sign = random() % 6 == 0 ? 0x8000 : 0;
    // The default covers seven draws in ten. Its exponents run from 0x3FF8 to 0x400B, which is
    // magnitudes from 2^-7 up to just under 2^13.
    switch (random() % 10) {
    case 0:
        // Exponents 1 to 0x7FFE: the whole normal range, leaving out 0x7FFF, so neither infinities
        // nor NaNs are drawn.
        return Real80::FromBits(sign | static_cast<uint16_t>(1 + random() % 0x7FFE), significand);
    // The shift of 1 to 63 places clears the top bit, as exponent 0 requires for a denormal, yet
    // leaves at least the lowest bit: 0x8000000000000000 >> 63 is 1, so this case does not yield
    // zero.
    case 1: return Real80::FromBits(sign, significand >> (1 + random() % 63)); // denormal
    // Whole numbers from 0 to 99, so that exact zeros and equal operands turn up, which random
    // significands would hardly ever give. They lead to the divisions by zero and 0 / 0.
    case 2: return FromInt64(static_cast<int64_t>(random() % 100));
    default:
        return Real80::FromBits(sign | static_cast<uint16_t>(0x3FF8 + random() % 20), significand);
    }
}

#endif

// Skipping in SetUp keeps the body from running and reports the test as skipped, where an empty
// body would count as passed.
class TrackDifferential : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(STVOR_HAVE_X87)
        GTEST_SKIP() << "this host has no x87 unit to compare with";
#endif
    }
};

TEST_F(TrackDifferential, RandomOperandsGiveTheUnitsBitsAndFaults) {
#if defined(STVOR_HAVE_X87)
    std::mt19937_64 random(28);
    for (int trial = 0; trial < 30000; ++trial) {
        // Five operands are drawn even for the corridor, which uses three, so the random sequence
        // of a trial does not depend on its formula.
        std::array<Real80, 5> o;
        for (Real80& operand : o)
            operand = RandomOperand(random);
        const Formula formula = static_cast<Formula>(trial % 3);
        x87::CalculationOutcome unit;
        switch (formula) {
        case Formula::Corridor: unit = x87::CorridorOnX87(o[0], o[1], o[2]); break;
        case Formula::VerticalAngle:
            unit = x87::VerticalAngleAtOnX87(o[0], o[1], o[2], o[3], o[4]);
            break;
        case Formula::RearHeight:
            unit = x87::RearMarkHeightOnX87(o[0], o[1], o[2], o[3], o[4]);
            break;
        }
        // Appended piece by piece: GCC 12 warns falsely of overlapping
        // copies in a chain of std::string sums.
        std::string what = "formula ";
        what += std::to_string(trial % 3);
        what += " of";
        for (const Real80 operand : o) {
            what += ' ';
            what += Describe(operand);
        }
        // Stops at the first difference. The message holds the formula's number and the five
        // operands, enough to repeat the trial by itself.
        ASSERT_TRUE(Same(what.c_str(), RunCore(formula, o), unit.fault, unit.value));
    }
#endif
}

// ---------------------------------------------------------------------------
// Against the window's calculations.

class TextFields : public FieldAccess {
public:
    std::array<std::string, kControlCount> texts;
    // The controls read through ReadField, in order and with repeats. Access through operator[] is
    // not recorded, so a test can set or inspect texts without disturbing the log.
    std::vector<Control> reads;
    std::string ReadField(Control control) override {
        reads.push_back(control);
        return texts[ControlIndex(control)];
    }
    void WriteField(Control control, std::string_view text) override {
        // Results land in the same array as the inputs, so a test finds a label's text with
        // operator[] after the calculation.
        texts[ControlIndex(control)] = text;
    }
    std::string& operator[](Control control) { return texts[ControlIndex(control)]; }
};

// A short decimal text: up to `digits` whole digits, up to `decimals` after
// the point. Built a character at a time: GCC 12 warns falsely of
// overlapping copies in std::string's sums and cuts.
std::string RandomText(std::mt19937_64& random, int digits, int decimals) {
    std::string text;
    // Both ends count: 0 up to and including `most`.
    const auto count = [&](int most) {
        return static_cast<int>(random() % static_cast<unsigned>(most + 1));
    };
    // At least one whole digit, so the text never starts with the point. Leading zeros and a value
    // of zero are possible, as in "007" or "0.0"; the tests must expect zero operands.
    const int whole = 1 + count(digits - 1);
    for (int i = 0; i < whole; ++i)
        text += static_cast<char>('0' + random() % 10);
    const int after = count(decimals);
    // The point is written only when digits follow it, so "5." does not occur. It is always '.',
    // which is why the tests set the decimal mark before reading such a text.
    if (after > 0) text += '.';
    for (int i = 0; i < after; ++i)
        text += static_cast<char>('0' + random() % 10);
    return text;
}

// |a - b| <= |scale| * 2^-(63 - slack), in Real80 itself: the difference of
// two close numbers is exact.
bool Close(Real80 a, Real80 b, Real80 scale, int slack) {
    Real80 difference = a - b;
    if (difference.Sign()) difference = -difference;
    if (scale.Sign()) scale = -scale;
    const Real80 allowed =
        scale * Real80::FromBits(static_cast<uint16_t>(16383 - 63 + slack), 0x8000000000000000u);
    // The bound itself still passes. With scale 100 and slack 4 the factor is 2^-59 and the
    // allowed difference about 1.7e-16. A scale of zero allows no difference at all.
    return !Less(allowed, difference);
}

TEST(TrackAgainstTheWindow, CorridorAtTheRangeIsTheAllowedDeviation) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(1);
    int checked = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        TextFields fields;
        fields[Control::Edit1] = RandomText(random, 3, 2);
        fields[Control::Edit2] = RandomText(random, 2, 2);
        fields[Control::Edit3] = RandomText(random, 4, 1);
        const auto spacing = Caught([&] { return ComputeMarkSpacing(fields); });
        // Random texts include zeros, and the corridor divides by the spacing, so a spacing that
        // faulted or is not above zero has no corridor to compare. The count after the loop shows
        // that the skips left enough trials.
        if (spacing.fault != Fault::None || !Less(Real80(), spacing.value)) continue;
        const Real80 range = ReadNumber(fields[Control::Edit1]);
        const Real80 angle = ReadNumber(fields[Control::Edit2]);
        const Real80 deviation = ReadNumber(fields[Control::Edit3]);
        // Uses the spacing as computed, not a text of it: a spacing rounded for display would move
        // the corridor far beyond the tolerance.
        const Real80 width = CorridorHalfWidth(angle, spacing.value, range);
        ASSERT_TRUE(Close(width, deviation, deviation, 4))
            << "D " << fields[Control::Edit1] << " alpha " << fields[Control::Edit2] << " p "
            << fields[Control::Edit3] << ": w(D) " << Describe(width);
        ++checked;
    }
    // Without this the test would pass even if nearly every trial were skipped.
    EXPECT_GT(checked, 1000);
}

TEST(TrackAgainstTheWindow, AngleAtEdit6IsLabel11) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(2);
    for (int trial = 0; trial < 3000; ++trial) {
        TextFields fields;
        fields[Control::Edit1] = RandomText(random, 2, 1);
        // Edit2 and Edit3 stay constant because the vertical angle depends on neither; they only
        // have to be readable for the track.
        fields[Control::Edit2] = std::string("3");
        fields[Control::Edit3] = std::string("100");
        fields[Control::Edit4] = RandomText(random, 3, 2);
        fields[Control::Edit5] = RandomText(random, 2, 1);
        fields[Control::Edit6] = RandomText(random, 2, 3);
        fields[Control::Edit7] = RandomText(random, 3, 1);
        fields[Control::Edit8] = RandomText(random, 2, 1);
        // Called for its effect: the angle goes to Label11 as text, and the returned zero only
        // satisfies Caught.
        const auto window = Caught([&] {
            VerticalAngle(fields);
            return Real80();
        });
        const auto track = Caught([&] {
            const LeadingLine line = ReadLeadingLine(fields, true);
            std::vector<TrackPoint> points;
            // Seven grid points plus the observer's distance, which is either inserted or marked
            // on a grid point it equals. The search below finds it by its flag, since its index
            // varies.
            ComputeTrack(line, 7, &line.distance, points);
            for (const TrackPoint& point : points)
                if (point.observed) return point.verticalAngle;
            ADD_FAILURE() << "no observed point";
            return Real80();
        });
        std::string inputs;
        for (const Control control :
             {Control::Edit4, Control::Edit5, Control::Edit6, Control::Edit7, Control::Edit8}) {
            inputs += ' ';
            inputs += fields[control];
        }
        if (window.fault != Fault::None) {
            // X = 0 alone can fault the window here; the track meets it too,
            // in the corridor first when d is 0 as well.
            EXPECT_NE(track.fault, Fault::None) << inputs;
            continue;
        }
        if (track.fault != Fault::None) continue; // a grid point of its own faulted
        // The shown text first, then the bits: equal texts alone would hide a difference below the
        // displayed digits.
        EXPECT_EQ(std::string(FormatResult(track.value).View()), fields[Control::Label11])
            << inputs;
        EXPECT_EQ(track.value, ComputeVerticalAngle(fields)) << inputs;
    }
}

TEST(TrackAgainstTheWindow, HeightForAnAngleGivesTheAngleBack) {
    const ScopedDecimalMark mark('.');
    std::mt19937_64 random(3);
    for (int trial = 0; trial < 5000; ++trial) {
        const Real80 eye = ReadNumber(RandomText(random, 2, 1));
        const Real80 front = ReadNumber(RandomText(random, 3, 1));
        const Real80 spacing = ReadNumber(RandomText(random, 2, 2));
        const Real80 distance = ReadNumber(RandomText(random, 2, 3));
        const Real80 angle = ReadNumber(RandomText(random, 2, 1));
        const auto height =
            Caught([&] { return RearMarkHeight(eye, front, spacing, distance, angle); });
        if (height.fault != Fault::None) continue; // X = 0
        const LeadingLine line = LineOf(height.value, eye, front, spacing);
        const Real80 back = VerticalAngleAt(line, distance);
        // The terms that cancel into beta set the scale of its rounding.
        const auto magnitude = [](Real80 v) { return v.Sign() ? -v : v; };
        // A tolerance relative to the angle alone would fail for small angles, as the terms can be
        // far larger than their result. For e = h = 20, d = 10.6, X = 30 and a rear mark of 70.7,
        // the sum is 1.249 + 0 + 10.6 and the scale about 47.4, so the angle may be off by about
        // 8e-17.
        const Real80 scale = (magnitude((height.value - eye) / (spacing + distance)) +
                              magnitude((front - eye) / distance) + spacing * FromInt64(1)) *
                             FromInt64(4);
        ASSERT_TRUE(Close(back, angle, scale, 4))
            << "e " << Describe(eye) << " h " << Describe(front) << " d " << Describe(spacing)
            << " X " << Describe(distance) << " beta0 " << Describe(angle) << ": back "
            << Describe(back);
    }
}

TEST(TrackAgainstTheWindow, ReadmeExampleNeedsARearMarkOf70Point7Metres) {
    const ScopedDecimalMark mark('.');
    TextFields fields;
    fields[Control::Edit5] = std::string("20");
    fields[Control::Edit6] = std::string("30");
    fields[Control::Edit7] = std::string("20");
    fields[Control::Edit8] = std::string("10.6");
    const Real80 height = ComputeRearMarkHeight(fields, FromInt64(2));
    EXPECT_EQ(FormatResult(height).View(), "70.7");
    // Checked before VerticalAngle runs, since that call adds its own reads to the log. Edit4 is
    // absent: the rear height is the unknown here.
    EXPECT_EQ(fields.reads,
              (std::vector{Control::Edit5, Control::Edit6, Control::Edit8, Control::Edit7}));
    // The height goes back with all its digits, which keeps the rounding to 70.7 out of the return
    // trip.
    fields[Control::Edit4] = std::string(FormatAllDigits(height).View());
    VerticalAngle(fields);
    EXPECT_EQ(fields[Control::Label11], "2.0");
}

// ---------------------------------------------------------------------------
// The track itself.

TextFields StartTexts() {
    TextFields fields;
    fields[Control::Edit1] = std::string("30");
    fields[Control::Edit2] = std::string("3");
    fields[Control::Edit3] = std::string("100");
    fields[Control::Edit4] = std::string("50");
    fields[Control::Edit5] = std::string("20");
    fields[Control::Edit6] = std::string("30");
    fields[Control::Edit7] = std::string("20");
    fields[Control::Edit8] = std::string("10.6");
    return fields;
}

TEST(Track, FieldsReadOnceInTheButtonsOrderAndTheFirstNoNumberReported) {
    const ScopedDecimalMark mark('.');
    TextFields fields = StartTexts();
    ReadLeadingLine(fields, true);
    EXPECT_EQ(fields.reads,
              (std::vector{Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4,
                           Control::Edit5, Control::Edit6, Control::Edit8, Control::Edit7}));
    // The log accumulates over calls, so it is emptied before the second count.
    fields.reads.clear();
    ReadLeadingLine(fields, false);
    EXPECT_EQ(fields.reads.size(), 7u);
    // Both texts are invalid, and Edit8 is read before Edit7, so the message must quote Edit8's
    // text. The quoted 'Edit8' is that text, not the control's name.
    fields[Control::Edit7] = std::string("x7");
    fields[Control::Edit8] = std::string("Edit8");
    try {
        ReadLeadingLine(fields, true);
        FAIL() << "no fault";
    } catch (const EConvertError& fault) {
        EXPECT_EQ(fault.Message(), "'Edit8' is not a valid floating point value");
    }
}

TEST(Track, EvenStepsToTheRangeWithTheObserversPointInItsPlace) {
    const ScopedDecimalMark mark('.');
    TextFields fields = StartTexts();
    // A quarter of the range of 30, so with four steps the observer stands exactly on the first
    // grid point.
    fields[Control::Edit6] = std::string("7.5");
    const LeadingLine line = ReadLeadingLine(fields, true);
    std::vector<TrackPoint> points;
    ComputeTrack(line, 4, nullptr, points);
    ASSERT_EQ(points.size(), 4u);
    const char* grid[] = {"7.5", "15.0", "22.5", "30.0"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(FormatResult(points[i].distance).View(), grid[i]);
        EXPECT_FALSE(points[i].observed);
    }
    EXPECT_EQ(points.back().distance, line.range); // D itself, not (D * N) / N
    // On a grid point: marked there, not doubled.
    ComputeTrack(line, 4, &line.distance, points);
    // Still four, although `points` already held four from the call before: the track replaces the
    // contents of the vector.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points[0].observed);
    // Between two: in its place.
    const Real80 between = ReadNumber("16");
    // 16 lies between 15.0 and 22.5, so it becomes the third of five points, and the end of the
    // range moves to index 4.
    ComputeTrack(line, 4, &between, points);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_TRUE(points[2].observed);
    EXPECT_EQ(FormatResult(points[2].distance).View(), "16.0");
    // The width grows along the track, and at D is the corridor of p with d rounded.
    EXPECT_EQ(FormatResult(points[4].halfWidth).View(), "100.2");
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(Less(points[i - 1].halfWidth, points[i].halfWidth));
}

TEST(Track, WithinTheLimitsOnTheNumberNotItsText) {
    // Both limits belong to the good range: exactly 2 and exactly 14 pass.
    EXPECT_TRUE(WithinGoodAngles(FromInt64(2)));
    EXPECT_TRUE(WithinGoodAngles(FromInt64(14)));
    EXPECT_FALSE(WithinGoodAngles(ReadNumber("1.96"))); // shown as 2.0
    EXPECT_FALSE(WithinGoodAngles(ReadNumber("14.01")));
    EXPECT_FALSE(WithinGoodAngles(ReadNumber("-5")));
    const ScopedDecimalMark mark('.');
    TextFields fields = StartTexts();
    fields[Control::Edit4] = std::string("70.7");
    const LeadingLine line = ReadLeadingLine(fields, true);
    std::vector<TrackPoint> points;
    ComputeTrack(line, 10, nullptr, points);
    // The height for 2' at D, rounded down to a shown 70.7: just below 2' there.
    EXPECT_TRUE(points.front().withinLimits);
    // The verdict and the shown text part here: the angle prints as 2.0 but is below 2 before
    // rounding, so the point is outside.
    EXPECT_FALSE(points.back().withinLimits);
    EXPECT_EQ(FormatResult(points.back().verticalAngle).View(), "2.0");
    // A high rear mark: too steep near the front mark, good far off.
    TextFields high = fields;
    high[Control::Edit4] = std::string("200");
    // The first of the ten points is at 3, a tenth of the range, and the last at 30.
    ComputeTrack(ReadLeadingLine(high, true), 10, nullptr, points);
    EXPECT_FALSE(points.front().withinLimits);
    EXPECT_TRUE(points.back().withinLimits);
}

TEST(Track, FaultsAsTheCalculationsRaiseThem) {
    const ScopedDecimalMark mark('.');
    struct Case {
        const char* why;
        Control control;
        const char* text;
        Fault fault;
    } cases[] = {
        {"no spacing: the corridor divides by zero", Control::Edit8, "0", Fault::ZeroDivide},
        {"range zero: the angle at X = 0 with h = e", Control::Edit1, "0", Fault::InvalidOp},
        {"range beyond the range of numbers", Control::Edit1, "1e4932", Fault::Overflow},
        {"a text that is no number", Control::Edit3, "abc", Fault::Convert},
    };
    for (const Case& c : cases) {
        // Fresh texts for every case, so only the named control differs. The range-zero case
        // relies on Edit5 and Edit7 both being 20: the height difference is then 0 and 0 / 0 is
        // invalid, where unequal heights would divide a nonzero number by zero.
        TextFields fields = StartTexts();
        fields[c.control] = c.text;
        std::vector<TrackPoint> points;
        const auto outcome = Caught([&] {
            // Reading belongs inside Caught as well, since the text that is no number already
            // faults there. 1e4932 is still below the largest Real80, about 1.19e4932, so the text
            // names a representable number.
            ComputeTrack(ReadLeadingLine(fields, false), 200, nullptr, points);
            return Real80();
        });
        EXPECT_EQ(outcome.fault, c.fault) << c.why;
    }
}

} // namespace
