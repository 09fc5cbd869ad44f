#include "Calculations.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FormatResult.h"
#include "LeadingLineConstants.h"
#include "MainWindowLayout.h"
#include "MarkSpacing.h"
#include "ReadNumber.h"
#include "VerticalAngle.h"
#include "X87Calculations.h"

#include "NumberTextTestSupport.h"

#include <cctype>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace stvor;
using numtext_test::ScopedDecimalMark;

// A window stand-in that holds the texts and records every access in order,
// so a test sees exactly which fields a calculation read and what it wrote.
class RecordingFields : public FieldAccess {
public:
    // The texts of the window at start.
    RecordingFields()
        : texts_{{Control::Edit1, "30"}, {Control::Edit2, "3"},     {Control::Edit3, "100"},
                 {Control::Edit4, "50"}, {Control::Edit5, "20"},    {Control::Edit6, "30"},
                 {Control::Edit7, "20"}, {Control::Edit8, "Edit8"}, {Control::Label11, "Label11"}} {
    }

    // The reading is logged before the text is handed back, so a field whose text then fails to
    // convert is still the last entry of the log.
    std::string ReadField(Control control) override {
        log_.push_back(std::string("read ") + ControlName(control));
        return texts_[control];
    }
    // The text becomes part of the log entry, so one comparison of logs checks both the place of
    // the write and its value. It is also stored, which lets a later calculation read the result
    // back.
    void WriteField(Control control, std::string_view text) override {
        log_.push_back(std::string("write ") + ControlName(control) + " " + std::string(text));
        texts_[control] = std::string(text);
    }

    // Setting up or inspecting a text through these members bypasses the log, so the log holds
    // just what the calculation did.
    void Set(Control control, std::string text) { texts_[control] = std::move(text); }
    const std::string& Text(Control control) { return texts_[control]; }
    const std::vector<std::string>& Log() const { return log_; }
    // Drops the record but keeps the texts, so a second calculation can be logged alone while
    // working on the first one's result.
    void ClearLog() { log_.clear(); }

private:
    // Looked up with operator[], which would add an empty text for a missing control; the
    // constructor therefore fills in the fields that the calculations use.
    std::map<Control, std::string> texts_;
    std::vector<std::string> log_;
};

// The fault classes by the same names as the x87 steps give them.
using Fault = x87::CalculationFault;

// Runs `calculation` and reports the fault class it ended with, checking the
// fault's message against its class; `message` receives it.
template <class Calculation>
Fault RunCalculation(Calculation calculation, RecordingFields& fields,
                     std::string* message = nullptr) {
    // An exception of some other type is not caught here and fails the test in GoogleTest, so a
    // new fault class needs its own handler.
    try {
        calculation(fields);
        return Fault::None;
    } catch (const EConvertError& f) {
        // The conversion message quotes the input, so it goes to the caller for comparison. The
        // arithmetic faults have fixed messages, compared right here, and leave `message`
        // untouched.
        if (message) *message = f.Message();
        return Fault::Convert;
    } catch (const EZeroDivide& f) {
        // EXPECT rather than ASSERT: ASSERT returns without a value, which a function returning
        // Fault cannot do. After a wrong message the fault class is still returned.
        EXPECT_EQ(f.Message(), "Floating point division by zero");
        return Fault::ZeroDivide;
    } catch (const EInvalidOp& f) {
        EXPECT_EQ(f.Message(), "Invalid floating point operation");
        return Fault::InvalidOp;
    } catch (const EOverflow& f) {
        EXPECT_EQ(f.Message(), "Floating point overflow");
        return Fault::Overflow;
    }
}

using Log = std::vector<std::string>;

// A worked case of one calculation: the texts of its inputs in the order of
// its row in the table, and what it must do with them: the fault it ends
// with, or the text it writes into its result control, and the fields it
// reads before either.
struct WorkedCase {
    const char* why;
    std::vector<const char*> inputs;
    Fault fault;
    const char* text; // written into the result control, or the conversion fault's text
    std::vector<std::string> reads;
};

const Calculation& Row(std::string_view name) {
    const Calculation* row = FindCalculation(name);
    if (row == nullptr) throw std::logic_error("no calculation " + std::string(name));
    return *row;
}

void SetInputs(const Calculation& calculation, const WorkedCase& c, RecordingFields& fields) {
    ASSERT_EQ(c.inputs.size(), calculation.inputs.size());
    for (std::size_t i = 0; i < c.inputs.size(); ++i)
        fields.Set(calculation.inputs[i].control, c.inputs[i]);
}

// Each case run as the window's button runs it.
void CheckWorkedCases(std::string_view name, std::span<const WorkedCase> cases) {
    const ScopedDecimalMark mark('.');
    const Calculation& calculation = Row(name);
    const std::string result = ControlName(calculation.result);
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingFields fields;
        SetInputs(calculation, c, fields);
        const std::string before = fields.Text(calculation.result);
        std::string message;
        EXPECT_EQ(RunCalculation(calculation.run, fields, &message), c.fault);
        std::vector<std::string> expected = c.reads;
        if (c.fault == Fault::None) {
            expected.push_back("write " + result + " " + c.text);
        } else {
            EXPECT_EQ(fields.Text(calculation.result), before); // nothing written
        }
        if (c.fault == Fault::Convert) {
            EXPECT_EQ(message, std::string("'") + c.text + "' is not a valid floating point value");
        }
        EXPECT_EQ(fields.Log(), expected);
    }
}

// Every case is what the same steps on the x87 unit give: the fault, the
// fields read before it, the text written.
void CheckWorkedCasesOnX87(std::string_view name, std::span<const WorkedCase> cases) {
#if defined(STVOR_HAVE_X87)
    const ScopedDecimalMark mark('.');
    const Calculation& calculation = Row(name);
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingFields fields;
        SetInputs(calculation, c, fields);
        const x87::CalculationOutcome unit = x87::StepsOnX87(name)(fields);
        EXPECT_EQ(unit.fault, c.fault);
        EXPECT_EQ(unit.reads, c.reads.size());
        if (c.fault == Fault::None) {
            EXPECT_EQ(FormatResult(unit.value).View(), c.text);
        }
    }
#else
    (void)name;
    (void)cases;
    GTEST_SKIP() << "this host has no x87 unit to compare with";
#endif
}

// ---------------------------------------------------------------------------
// Mark spacing: d = D * D / (p * (3.44 / alpha) - D), into Edit8.

const Log kSpacingReadsAll = {"read Edit1", "read Edit2", "read Edit3", "read Edit1"};

const WorkedCase kSpacingCases[] = {
    {"texts at start: 900 / 84.666...", {"30", "3", "100"}, Fault::None, "10.6", kSpacingReadsAll},
    {"basic", {"40", "3", "100"}, Fault::None, "21.4", kSpacingReadsAll},
    {"basic", {"10", "2", "50"}, Fault::None, "1.3", kSpacingReadsAll},
    {"zero range", {"0", "3", "100"}, Fault::None, "0.0", kSpacingReadsAll},
    {"negative: exactly -468.75, half away from zero",
     {"200", "3", "100"},
     Fault::None,
     "-468.8",
     kSpacingReadsAll},
    // Faults in step order: each ends the calculation where it arises.
    {"zero angle, before Edit3 is read",
     {"30", "0", "no number"},
     Fault::ZeroDivide,
     nullptr,
     {"read Edit1", "read Edit2"}},
    {"zero range and zero deviation: 0 / 0",
     {"0", "3", "0"},
     Fault::InvalidOp,
     nullptr,
     kSpacingReadsAll},
    {"divisor exactly zero: p * 3.44 / alpha equals D",
     {"3.44", "1", "1"},
     Fault::ZeroDivide,
     nullptr,
     kSpacingReadsAll},
    {"range not a number", {"abc", "3", "100"}, Fault::Convert, "abc", {"read Edit1"}},
    {"angle not a number",
     {"30", "3 arc min", "100"},
     Fault::Convert,
     "3 arc min",
     {"read Edit1", "read Edit2"}},
    {"deviation not a number",
     {"30", "3", ""},
     Fault::Convert,
     "",
     {"read Edit1", "read Edit2", "read Edit3"}},
    {"the square overflows in step 1",
     {"1e2500", "3", "100"},
     Fault::Overflow,
     nullptr,
     {"read Edit1"}},
    {"the product overflows in step 3",
     {"30", "1e-4000", "1e1000"},
     Fault::Overflow,
     nullptr,
     {"read Edit1", "read Edit2", "read Edit3"}},
    {"a range too large to read", {"1e4933", "3", "100"}, Fault::Convert, "1e4933", {"read Edit1"}},
};

TEST(MarkSpacing, Cases) {
    CheckWorkedCases("spacing", kSpacingCases);
}

TEST(MarkSpacing, CasesAgreeWithTheX87Steps) {
    CheckWorkedCasesOnX87("spacing", kSpacingCases);
}

// The starting texts are whole numbers, so they read the same under either mark and the first run
// differs just in the text it writes.
TEST(MarkSpacing, WritesInTheDecimalMark) {
    const ScopedDecimalMark mark(',');
    RecordingFields fields;
    EXPECT_EQ(RunCalculation(MarkSpacing, fields), Fault::None);
    EXPECT_EQ(fields.Text(Control::Edit8), "10,6");
    fields.Set(Control::Edit1, "30.0"); // a point is no mark now
    std::string message;
    EXPECT_EQ(RunCalculation(MarkSpacing, fields, &message), Fault::Convert);
    EXPECT_EQ(message, "'30.0' is not a valid floating point value");
    // Still the first run's result: a faulting calculation leaves the earlier output in place and
    // does not clear it.
    EXPECT_EQ(fields.Text(Control::Edit8), "10,6");
}

// ---------------------------------------------------------------------------
// Vertical angle: beta = ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44,
// into Label11.

const Log kAngleReadsAll = {"read Edit4", "read Edit5", "read Edit6", "read Edit8",
                            "read Edit7", "read Edit5", "read Edit6", "read Edit8"};
// The readings for (H - e) / (d + X), in the order H, e, X, d. A fault in that division ends the
// run before Edit7 is read.
const Log kAngleReadsToStep4 = {"read Edit4", "read Edit5", "read Edit6", "read Edit8"};
// Goes on with h and second readings of e and X for (h - e) / X. The second reading of d, for
// 0.063 * d, comes after that division and so is missing when it faults.
const Log kAngleReadsToStep7 = {"read Edit4", "read Edit5", "read Edit6", "read Edit8",
                                "read Edit7", "read Edit5", "read Edit6"};

const WorkedCase kAngleCases[] = {
    {"before any mark spacing: Edit8 holds its name",
     {"50", "20", "30", "20", "Edit8"},
     Fault::Convert,
     "Edit8",
     kAngleReadsToStep4},
    {"texts at start after the mark spacing",
     {"50", "20", "30", "20", "10.6"},
     Fault::None,
     "0.2",
     kAngleReadsAll},
    {"basic", {"30", "10", "5", "15", "1.5"}, Fault::None, "6.8", kAngleReadsAll},
    {"beyond the hinted limits, shown all the same",
     {"50", "5", "2", "20", "1"},
     Fault::None,
     "25.6",
     kAngleReadsAll},
    {"zero spacing", {"50", "20", "30", "20", "0"}, Fault::None, "3.4", kAngleReadsAll},
    {"negative angle", {"20", "20", "5", "20", "1"}, Fault::None, "-0.2", kAngleReadsAll},
    // Faults in step order.
    {"X = 0: step 4 passes, Edit7 is read, step 7 divides by zero",
     {"50", "20", "0", "25", "10.6"},
     Fault::ZeroDivide,
     nullptr,
     kAngleReadsToStep7},
    {"X = 0 and h = e: 0 / 0 in step 7",
     {"50", "20", "0", "20", "10.6"},
     Fault::InvalidOp,
     nullptr,
     kAngleReadsToStep7},
    {"X = 0 and Edit7 no number: its conversion fault",
     {"50", "20", "0", "high", "10.6"},
     Fault::Convert,
     "high",
     {"read Edit4", "read Edit5", "read Edit6", "read Edit8", "read Edit7"}},
    {"d + X = 0: step 4 divides by zero",
     {"50", "20", "30", "20", "-30"},
     Fault::ZeroDivide,
     nullptr,
     kAngleReadsToStep4},
    {"d + X = 0 and H = e: 0 / 0 in step 4",
     {"20", "20", "30", "20", "-30"},
     Fault::InvalidOp,
     nullptr,
     kAngleReadsToStep4},
    {"rear height no number", {"", "20", "30", "20", "10.6"}, Fault::Convert, "", {"read Edit4"}},
    {"eye no number",
     {"50", " 20 m", "30", "20", "10.6"},
     Fault::Convert,
     " 20 m",
     {"read Edit4", "read Edit5"}},
    {"distance no number",
     {"50", "20", "30km", "20", "10.6"},
     Fault::Convert,
     "30km",
     {"read Edit4", "read Edit5", "read Edit6"}},
    {"H - e overflows in step 2",
     {"1e4932", "-1e4932", "30", "20", "10.6"},
     Fault::Overflow,
     nullptr,
     {"read Edit4", "read Edit5"}},
};

TEST(VerticalAngle, Cases) {
    CheckWorkedCases("angle", kAngleCases);
}

TEST(VerticalAngle, CasesAgreeWithTheX87Steps) {
    CheckWorkedCasesOnX87("angle", kAngleCases);
}

// ---------------------------------------------------------------------------
// The two calculations together, as the window runs them.

// Button1 then Button2 with the texts at start: the angle uses the written
// 10.6, not the unrounded spacing 10.6299...
TEST(Calculations, VerticalAngleUsesTheWrittenSpacing) {
    const ScopedDecimalMark mark('.');
    RecordingFields fields;
    ASSERT_EQ(RunCalculation(MarkSpacing, fields), Fault::None);
    ASSERT_EQ(fields.Text(Control::Edit8), "10.6");
    // Removes the spacing's entries so that the log compared below is the angle's alone; Edit8
    // keeps its 10.6.
    fields.ClearLog();
    ASSERT_EQ(RunCalculation(VerticalAngle, fields), Fault::None);
    EXPECT_EQ(fields.Text(Control::Label11), "0.2");
    Log expected = kAngleReadsAll;
    expected.push_back("write Label11 0.2");
    // The log is the stronger check here. The unrounded spacing would give about 0.236 instead of
    // 0.2446, and both are shown as 0.2, so it is the logged readings of Edit8 that prove where d
    // came from.
    EXPECT_EQ(fields.Log(), expected);
}

// Each row of the table against what its calculation does, with the texts
// at start (a number in Edit8, as after the mark spacing): its inputs are
// exactly the fields its number is read from, in the order of the window's
// fields; its run writes its result control once, as its last act, and no
// other; its number alone writes nothing; and it reads in the order of the
// x87 steps the tests compare it with.
TEST(CalculationsTable, EachRowNamesWhatItsCalculationReadsAndWrites) {
    const ScopedDecimalMark mark('.');
    std::set<std::string_view> names;
    for (const Calculation& calculation : Calculations()) {
        SCOPED_TRACE(calculation.name);
        EXPECT_TRUE(names.insert(calculation.name).second) << "a name of two rows";
        EXPECT_EQ(FindCalculation(calculation.name), &calculation);
        EXPECT_EQ(CalculationShownIn(calculation.result), &calculation);

        std::set<std::string> inputs;
        std::set<std::string_view> roles;
        for (std::size_t i = 0; i < calculation.inputs.size(); ++i) {
            const Operand& input = calculation.inputs[i];
            inputs.insert(std::string("read ") + ControlName(input.control));
            EXPECT_TRUE(roles.insert(input.role).second) << input.role << " twice";
            EXPECT_FALSE(input.role.empty());
            for (char c : input.role)
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << input.role;
            if (i > 0) {
                EXPECT_LT(ControlIndex(calculation.inputs[i - 1].control),
                          ControlIndex(input.control))
                    << "inputs out of the fields' order";
            }
        }

        RecordingFields fields;
        fields.Set(Control::Edit8, "10.6");
        ASSERT_EQ(RunCalculation(calculation.run, fields), Fault::None);
        Log log = fields.Log();
        ASSERT_FALSE(log.empty());
        const std::string written = log.back();
        log.pop_back();
        EXPECT_EQ(written.substr(0, written.find(' ', 6)),
                  std::string("write ") + ControlName(calculation.result));
        EXPECT_EQ(std::set<std::string>(log.begin(), log.end()), inputs)
            << "the fields read are not the row's inputs";

        Log order;
        for (const Control control : x87::ReadingOrder(calculation.name))
            order.push_back(std::string("read ") + ControlName(control));
        EXPECT_EQ(log, order);

        RecordingFields alone;
        alone.Set(Control::Edit8, "10.6");
        ASSERT_EQ(RunCalculation(calculation.compute, alone), Fault::None);
        EXPECT_EQ(alone.Log(), log) << "the number alone reads otherwise, or writes";
    }
}

// The layout and the table agree: every calculation is run by one button of
// the window and shown by one control, its result control, which the row of
// that control names; a row names only calculations the table has.
TEST(CalculationsTable, TheLayoutRunsAndShowsEveryCalculation) {
    std::map<std::string_view, int> runs, shows;
    for (const layout::ControlLayout& row : layout::MainWindowControls()) {
        SCOPED_TRACE(row.name);
        if (row.runs != nullptr) {
            EXPECT_EQ(row.kind, layout::ControlKind::Button);
            EXPECT_NE(FindCalculation(row.runs), nullptr) << row.runs;
            ++runs[row.runs];
        }
        if (row.shows != nullptr) {
            const Calculation* calculation = FindCalculation(row.shows);
            ASSERT_NE(calculation, nullptr) << row.shows;
            EXPECT_STREQ(ControlName(calculation->result), row.name);
            ++shows[row.shows];
        }
    }
    for (const Calculation& calculation : Calculations()) {
        EXPECT_EQ(runs[calculation.name], 1) << calculation.name << ": buttons that run it";
        EXPECT_EQ(shows[calculation.name], 1) << calculation.name << ": controls that show it";
        // Every input and the result are controls of the layout.
        for (const Operand& input : calculation.inputs)
            EXPECT_NE(layout::MainWindowControl(ControlName(input.control)), nullptr);
        EXPECT_NE(layout::MainWindowControl(ControlName(calculation.result)), nullptr);
    }
}

// The angle with d = 10.6 and the texts at start, formed step by step with
// the same operations: the value behind "0.2" is 0.2446...
Real80 AngleAtStart() {
    const Real80 h = ReadNumber("50"), e = ReadNumber("20"), x = ReadNumber("30");
    const Real80 d = ReadNumber("10.6"), front = ReadNumber("20");
    // Keep this grouping: every intermediate result is rounded, so an algebraically equal form
    // could differ in the last bits, which the test below compares.
    return (((h - e) / (d + x)) - (front - e) / x - d * kSpacingCorrection) * kArcMinutesPerMil;
}

// After any fault, the same calculation with valid inputs gives the same
// bits as before it: a fault leaves nothing behind.
TEST(Calculations, AFaultLeavesNothingBehind) {
    const ScopedDecimalMark mark('.');
    // Has to be taken before the first fault is raised, as it is the reference for the bit
    // comparison at the end.
    const Real80 before = AngleAtStart();
    RecordingFields fields;
    ASSERT_EQ(RunCalculation(MarkSpacing, fields), Fault::None);
    ASSERT_EQ(RunCalculation(VerticalAngle, fields), Fault::None);
    const std::string spacing = fields.Text(Control::Edit8);
    const std::string angle = fields.Text(Control::Label11);

    // Lists just the texts that differ from those at start. Both calculations fit the one function
    // pointer type, so the loop can run either.
    struct Breaker {
        void (*calculation)(FieldAccess&);
        std::vector<std::pair<Control, const char*>> texts;
        Fault fault;
    };
    // The row with X = 0 must also set Edit8, whose starting text is no number and would end the
    // run with a conversion fault first. The angle's overflow row need not, because H - e faults
    // before Edit8 is read.
    const Breaker breakers[] = {
        {MarkSpacing, {{Control::Edit2, "0"}}, Fault::ZeroDivide},
        {MarkSpacing, {{Control::Edit1, "0"}, {Control::Edit3, "0"}}, Fault::InvalidOp},
        {MarkSpacing, {{Control::Edit1, "1e2500"}}, Fault::Overflow},
        {MarkSpacing, {{Control::Edit1, "x"}}, Fault::Convert},
        {VerticalAngle, {{Control::Edit6, "0"}, {Control::Edit8, "1"}}, Fault::InvalidOp},
        {VerticalAngle, {{Control::Edit4, "1e4932"}, {Control::Edit5, "-1e4932"}}, Fault::Overflow},
    };
    for (const Breaker& b : breakers) {
        RecordingFields broken;
        for (const auto& [control, text] : b.texts)
            broken.Set(control, text);
        EXPECT_EQ(RunCalculation(b.calculation, broken), b.fault);
        // Separate fields from the broken run, so a difference in the results could come only from
        // state kept outside the fields. The pair runs straight after each fault, which ties a
        // failure to its row.
        RecordingFields again;
        ASSERT_EQ(RunCalculation(MarkSpacing, again), Fault::None);
        ASSERT_EQ(RunCalculation(VerticalAngle, again), Fault::None);
        EXPECT_EQ(again.Text(Control::Edit8), spacing);
        EXPECT_EQ(again.Text(Control::Label11), angle);
    }
    // The arithmetic faults themselves, straight on the operators.
    const Real80 one = ReadNumber("1"), zero = ReadNumber("0");
    EXPECT_THROW(one / zero, EZeroDivide);
    // The unary minus binds first, so this is -1 / 0: a negative dividend must raise the same
    // fault and not yield negative infinity.
    EXPECT_THROW(-one / zero, EZeroDivide);
    EXPECT_THROW(zero / zero, EInvalidOp);
    EXPECT_THROW(ReadNumber("1e4000") * ReadNumber("1e4000"), EOverflow);
    // Underflow is no fault, unlike the overflow above: 1e-8000 is far below the smallest
    // denormal, and the product is quietly zero.
    EXPECT_EQ(ReadNumber("1e-4000") * ReadNumber("1e-4000"), zero);
    // Formed again after all the faults, including those raised directly on the operators. The
    // bits would reveal a changed rounding or precision that the one decimal of the written text
    // hides.
    EXPECT_PRED_FORMAT2(numtext_test::SameBits, AngleAtStart(), before);
}

} // namespace
