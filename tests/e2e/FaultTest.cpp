// Faults of the calculations as the user meets them: a box captioned with the
// program's title, its message, one OK button; the window locked while it is
// up; afterwards the window active again with every text as it was, and a
// valid calculation giving its result. Each case on a fresh start.
#include "ExpectedLayout.h"
#include "RunningStvor.h"
#include "TopWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

using namespace e2e;

namespace {

// One text to type into one field. Both members are views that own nothing, so they must refer to
// storage that outlives the test run; the table below gives them string literals.
struct FieldText {
    std::string_view field;
    std::wstring_view text;
};

// One row of the table, filled by position, so the order of the members matters to every
// initialiser below. The recovery texts have to undo whatever in the set-up causes the fault,
// since the same program instance must then reach the result.
struct FaultCase {
    const char* name;
    std::vector<FieldText> setUp; // typed before the click
    bool spacingFirst;            // Button1 run with success before
    std::string_view button;
    std::wstring_view message;
    std::vector<FieldText> recovery; // typed after OK to make the inputs valid
    std::string_view resultField;
    std::wstring_view result;
};

// Takes a snapshot of every control except the buttons, keyed by control name. Label11 and Edit8
// are included, so comparing two snapshots also reveals a result written by a calculation that
// faulted.
std::map<std::string, std::wstring> allTexts(const MainWindowView& view) {
    std::map<std::string, std::wstring> texts;
    for (const auto& control : expectedControls)
        if (control.kind != ControlKind::Button)
            texts[std::string(control.name)] = view.text(control.name);
    return texts;
}

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failure would describe the parameter by its raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, ShowTheBoxLockTheWindowAndLeaveEveryTextAsItWas) {
    const FaultCase& c = GetParam();
    RunningStvor stvor;
    const MainWindowView& view = stvor.view();
    // This has to come before the set-up: Button1 needs its starting inputs to give 10.6, and
    // Button2 needs a number in Edit8 to get past the conversion of that field and reach the
    // arithmetic fault.
    if (c.spacingFirst) {
        stvor.click("Button1");
        ASSERT_TRUE(stvor.waitForText("Edit8", L"10.6"));
    }
    for (const auto& [field, text] : c.setUp)
        stvor.replaceField(field, text);
    // Taken after the set-up and before the click, so the typed texts count as the state that the
    // fault must preserve.
    const auto textsBefore = allTexts(view);

    stvor.click(c.button);
    HWND box = stvor.waitForBox();
    ASSERT_NE(box, nullptr) << "no message box";
    const MessageBoxView message(box);
    EXPECT_EQ(narrow(message.caption()), "Stvor");
    EXPECT_EQ(narrow(message.text()), narrow(c.message));
    EXPECT_EQ(message.buttonTexts(), std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(message.showsIcon(IDI_HAND)) << "not the stop icon";
    // The owner is the application window, a different handle from the main window, whose disabled
    // state is checked separately.
    EXPECT_EQ(GetWindow(box, GW_OWNER), stvor.applicationWindow());
    EXPECT_EQ(GetForegroundWindow(), box);
    EXPECT_FALSE(IsWindowEnabled(stvor.mainWindow()))
        << "the main window takes input under the box";

    // Clicks on the window under the box: on both buttons and into a field.
    for (std::string_view control : {"Button1", "Button2", "Edit1", "Edit8"})
        stvor.click(control);
    // The OK click comes after them in the same input queue, so once the box
    // has gone they have all been handled.
    ASSERT_TRUE(stvor.dismissBox(box));
    ASSERT_TRUE(stvor.waitUntilActive()) << "the main window is not active again after OK";
    // Together with the text comparison below, this covers the ignored clicks. With Edit6 at zero,
    // for example, Button1 would only write 10.6 over 10.6 and leave the texts equal, but Button2
    // would raise a second box.
    EXPECT_TRUE(stvor.noBox()) << "a click under the box ran a calculation";
    EXPECT_TRUE(IsWindowEnabled(stvor.mainWindow()));
    // The clicks under the box also aimed at Edit1 and Edit8, so this fails if one of them took
    // the focus.
    EXPECT_EQ(view.focusedControl(), c.button) << "the focus is not back on the clicked button";
    EXPECT_EQ(allTexts(view), textsBefore);

    // Recovery goes on in the same process, so anything the fault left behind that spoils the next
    // calculation shows up as a wrong or absent result.
    for (const auto& [field, text] : c.recovery)
        stvor.replaceField(field, text);
    stvor.click(c.button);
    EXPECT_TRUE(stvor.waitForText(c.resultField, c.result)) << narrow(view.text(c.resultField));
    EXPECT_TRUE(stvor.noBox());
}

// In IEEE arithmetic a nonzero number over zero is a division by zero, while zero over zero is an
// invalid operation. The table needs both: with Edit6 at 0 alone Button2 reports the invalid
// operation, and with Edit7 also raised to 25 it reports the division by zero.
const std::wstring_view divisionByZero = L"Floating point division by zero.";
const std::wstring_view invalidOperation = L"Invalid floating point operation.";

// Each name becomes the suffix of a test name, so it must be unique and hold only letters, digits
// or underscores. In SpacingNotComputedInButton2 nothing is typed first: Edit8 still holds its
// initial text "Edit8", which the message quotes, and typing 10.6 there gives the same 0.2 as a
// spacing computed by Button1.
INSTANTIATE_TEST_SUITE_P(Calculation, Faults,
                         ::testing::Values(FaultCase{"ZeroAngleInButton1",
                                                     {{"Edit2", L"0"}},
                                                     false,
                                                     "Button1",
                                                     divisionByZero,
                                                     {{"Edit2", L"3"}},
                                                     "Edit8",
                                                     L"10.6"},
                                           FaultCase{"TextInButton1",
                                                     {{"Edit1", L"abc"}},
                                                     false,
                                                     "Button1",
                                                     L"'abc' is not a valid floating point value.",
                                                     {{"Edit1", L"30"}},
                                                     "Edit8",
                                                     L"10.6"},
                                           FaultCase{"ZeroRangeAndDeviationInButton1",
                                                     {{"Edit1", L"0"}, {"Edit3", L"0"}},
                                                     false,
                                                     "Button1",
                                                     invalidOperation,
                                                     {{"Edit1", L"30"}, {"Edit3", L"100"}},
                                                     "Edit8",
                                                     L"10.6"},
                                           FaultCase{
                                               "SpacingNotComputedInButton2",
                                               {},
                                               false,
                                               "Button2",
                                               L"'Edit8' is not a valid floating point value.",
                                               {{"Edit8", L"10.6"}},
                                               "Label11",
                                               L"0.2"},
                                           FaultCase{"ZeroDistanceInButton2",
                                                     {{"Edit6", L"0"}},
                                                     true,
                                                     "Button2",
                                                     invalidOperation,
                                                     {{"Edit6", L"30"}},
                                                     "Label11",
                                                     L"0.2"},
                                           FaultCase{"ZeroDistanceAndHigherFrontMarkInButton2",
                                                     {{"Edit6", L"0"}, {"Edit7", L"25"}},
                                                     true,
                                                     "Button2",
                                                     divisionByZero,
                                                     {{"Edit6", L"30"}, {"Edit7", L"20"}},
                                                     "Label11",
                                                     L"0.2"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
