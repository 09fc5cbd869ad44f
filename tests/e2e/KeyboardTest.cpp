// The keyboard as a person uses it: the focus cycle, keys that must run
// nothing, and the keys that click a focused button. With the texts at start
// a run of Button1 changes Edit8 and a run of Button2 shows a fault box (Edit8
// holds no number yet), so "ran nothing" is seen in the window itself.
#include "ExpectedLayout.h"
#include "Input.h"
#include "RunningStvor.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace e2e;

namespace {

// Drives a running program's window with real key presses and judges each key by focus, selection,
// field text and message boxes. The FocusKeys cases share one program instance, so each first
// moves the focus with tabTo and must leave Edit8 as it was at start. The ButtonKeys cases each
// start their own instance and compare what a key did with the runs flag of their row. Where
// nothing should happen, a tabBarrier comes before the checks on text and boxes, so that the key
// has had its chance to act.
constexpr std::wstring_view edit8AtStart = L"Edit8";
constexpr std::wstring_view edit8Fault = L"'Edit8' is not a valid floating point value.";

// Goes by the name prefix: "Edit8" gives "Edit", "Button1" gives "Butt". A name shorter than four
// characters is compared whole, since substr from 0 clamps the length.
bool isEdit(std::string_view control) {
    return control.substr(0, 4) == "Edit";
}

// Moving the focus changes no text, so one start serves these cases.
class FocusKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { stvor = std::make_unique<RunningStvor>(); }
    static void TearDownTestSuite() { stvor.reset(); }
    // The expected range runs from 0 to the current text length, so a field holding "100" must
    // report {0, 3} and an empty one {0, 0}. A mismatch is recorded without ending the calling
    // test.
    void expectWholeTextSelected(std::string_view edit) {
        const auto length = static_cast<DWORD>(stvor->view().text(edit).size());
        EXPECT_EQ(stvor->view().selection(edit), (std::pair<DWORD, DWORD>{0, length})) << edit;
    }
    // Exists from the first test of the suite to the last; focus and caret carry over from one
    // test to the next.
    static std::unique_ptr<RunningStvor> stvor;
};

std::unique_ptr<RunningStvor> FocusKeys::stvor;

TEST_F(FocusKeys, TabVisitsTheCycleInTabOrderAndWraps) {
    stvor->tabTo("Edit1");
    for (size_t step = 1; step <= tabCycle.size(); ++step) {
        // The index wraps on the last step. In a cycle of 5, steps 1 to 5 give 1, 2, 3, 4, 0, so
        // the walk ends back at Edit1, which has to be entry 0.
        const std::string_view next = tabCycle[step % tabCycle.size()];
        pressKey(VK_TAB);
        // A missed stop ends the test, because each later step counts from this one.
        ASSERT_TRUE(stvor->waitForFocus(next))
            << "after " << step << " Tab the focus is on " << stvor->view().focusedControl()
            << ", not " << next;
        if (isEdit(next)) expectWholeTextSelected(next);
    }
}

TEST_F(FocusKeys, ShiftTabVisitsTheCycleBackwards) {
    stvor->tabTo("Edit1");
    for (size_t step = 1; step <= tabCycle.size(); ++step) {
        // Step never exceeds the size, so the unsigned subtraction can't wrap below zero. In a
        // cycle of 5, steps 1 to 5 give 4, 3, 2, 1, 0.
        const std::string_view previous = tabCycle[(tabCycle.size() - step) % tabCycle.size()];
        pressChord({VK_SHIFT}, VK_TAB);
        ASSERT_TRUE(stvor->waitForFocus(previous))
            << "after " << step << " Shift+Tab the focus is on " << stvor->view().focusedControl()
            << ", not " << previous;
        if (isEdit(previous)) expectWholeTextSelected(previous);
    }
}

struct ArrowCase {
    std::string_view button;
    WORD key;
    const char* keyName;
    std::string_view reached;
};

TEST_F(FocusKeys, ArrowsOnAFocusedButtonMoveTheFocusAlongTheCycle) {
    const ArrowCase cases[] = {
        {"Button1", VK_RIGHT, "Right", "Edit4"}, {"Button1", VK_DOWN, "Down", "Edit4"},
        {"Button1", VK_LEFT, "Left", "Edit3"},   {"Button1", VK_UP, "Up", "Edit3"},
        {"Button2", VK_RIGHT, "Right", "Edit8"}, {"Button2", VK_DOWN, "Down", "Edit8"},
        {"Button2", VK_LEFT, "Left", "Edit7"},   {"Button2", VK_UP, "Up", "Edit7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyName) + " on " + std::string(c.button));
        // Placing the focus anew in each round keeps the cases independent, so a failed one
        // doesn't disturb the next.
        stvor->tabTo(c.button);
        pressKey(c.key);
        EXPECT_TRUE(stvor->waitForFocus(c.reached))
            << "the focus is on " << stvor->view().focusedControl();
        expectWholeTextSelected(c.reached);
    }
    // One check after the loop covers all eight arrows: a click on either button would have left a
    // box or a changed Edit8.
    EXPECT_TRUE(stvor->noBox());
    EXPECT_EQ(narrow(stvor->view().text("Edit8")), narrow(edit8AtStart));
}

TEST_F(FocusKeys, ArrowsInAnEditMoveTheCaretAndKeepTheFocus) {
    stvor->tabTo("Edit3"); // "100", all selected
    using Selection = std::pair<DWORD, DWORD>;
    // The steps build on each other, each starting from the caret the previous one left. Equal
    // start and end mean a bare caret; Home also drops the initial selection.
    const struct {
        WORD key;
        Selection after;
    } steps[] = {{VK_HOME, {0, 0}},
                 {VK_RIGHT, {1, 1}},
                 {VK_RIGHT, {2, 2}},
                 {VK_LEFT, {1, 1}},
                 // A one-line field takes Down and Up as Right and Left.
                 {VK_DOWN, {2, 2}},
                 {VK_UP, {1, 1}}};
    for (const auto& step : steps) {
        pressKey(step.key);
        // The key is handled in its own time, so the selection is awaited rather than read once.
        EXPECT_TRUE(waitUntil([&] { return stvor->view().selection("Edit3") == step.after; }))
            << "key " << step.key << " left the caret at "
            << stvor->view().selection("Edit3").first;
    }
    EXPECT_TRUE(stvor->tabBarrier()) << "an arrow moved the focus away from Edit3";
}

TEST_F(FocusKeys, EnterInAnEditFieldRunsNothing) {
    for (std::string_view field : tabCycle) {
        if (!isEdit(field)) continue;
        SCOPED_TRACE(std::string(field));
        stvor->tabTo(field);
        pressKey(VK_RETURN);
        // This must precede the two checks below. Read straight after Enter, they could pass
        // merely because the key had not been handled yet.
        ASSERT_TRUE(stvor->tabBarrier()) << "Tab no longer moves the focus after Enter";
        EXPECT_TRUE(stvor->noBox());
        EXPECT_EQ(narrow(stvor->view().text("Edit8")), narrow(edit8AtStart));
    }
}

TEST_F(FocusKeys, EscRunsNothingAnywhere) {
    for (std::string_view control : tabCycle) {
        SCOPED_TRACE(std::string(control));
        // The barrier of the previous round moves the focus on, so each round has to place it
        // again.
        stvor->tabTo(control);
        pressKey(VK_ESCAPE);
        ASSERT_TRUE(stvor->tabBarrier()) << "Tab no longer moves the focus after Esc";
        EXPECT_TRUE(stvor->noBox());
        EXPECT_EQ(narrow(stvor->view().text("Edit8")), narrow(edit8AtStart));
    }
    // Esc must not have closed or hidden the main window either.
    EXPECT_TRUE(IsWindow(stvor->mainWindow()) && IsWindowVisible(stvor->mainWindow()));
}

// Keys that click a focused button, and chords that must not: each case on a
// fresh start, since a click changes what the window shows.
struct ButtonKeyCase {
    const char* name;
    std::string_view button;
    WORD modifier; // 0 for none
    WORD key;
    // True if the key must click the button, false if it must leave the window as it was.
    bool runs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonKeyCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ButtonKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonKeys : public ::testing::TestWithParam<ButtonKeyCase> {};

void press(const ButtonKeyCase& c) {
    if (c.modifier)
        pressChord({c.modifier}, c.key);
    else
        pressKey(c.key);
}

// Button and runs pick one of four outcomes: Button1 fills Edit8 or leaves it alone, Button2
// raises the fault box or doesn't.
TEST_P(ButtonKeys, ClickTheFocusedButtonOnlyWithoutModifiers) {
    const ButtonKeyCase& c = GetParam();
    RunningStvor stvor;
    stvor.tabTo(c.button);
    press(c);
    if (c.button == "Button1") {
        if (c.runs) {
            EXPECT_TRUE(stvor.waitForText("Edit8", L"10.6")) << narrow(stvor.view().text("Edit8"));
            EXPECT_EQ(stvor.view().focusedControl(), "Button1");
        } else {
            // With no change to wait for, the barrier marks the point from which an unchanged
            // Edit8 counts as proof.
            ASSERT_TRUE(stvor.tabBarrier());
            EXPECT_EQ(narrow(stvor.view().text("Edit8")), narrow(edit8AtStart));
        }
        EXPECT_TRUE(stvor.noBox());
    } else if (c.runs) {
        HWND box = stvor.waitForBox();
        // Has to stop the test here, since the lines below read and dismiss this box.
        ASSERT_NE(box, nullptr) << "Button2 did not run";
        EXPECT_EQ(narrow(MessageBoxView(box).text()), narrow(edit8Fault));
        ASSERT_TRUE(stvor.dismissBox(box));
        // The second key press goes to whichever window is active, so the main window must be back
        // in front first.
        ASSERT_TRUE(stvor.waitUntilActive());
        // After a fault the focus is still on the button, so the key runs it again.
        EXPECT_TRUE(stvor.waitForFocus("Button2"));
        press(c);
        box = stvor.waitForBox();
        ASSERT_NE(box, nullptr) << "the key did not run Button2 a second time";
        ASSERT_TRUE(stvor.dismissBox(box));
    } else {
        ASSERT_TRUE(stvor.tabBarrier()) << "Tab no longer moves the focus: a box is up?";
        EXPECT_TRUE(stvor.noBox());
    }
}

// The lambda turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores. A new row needs a button the test body handles: anything but
// "Button1" is judged as Button2.
INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeys,
    ::testing::Values(ButtonKeyCase{"EnterOnButton1", "Button1", 0, VK_RETURN, true},
                      ButtonKeyCase{"SpaceOnButton1", "Button1", 0, VK_SPACE, true},
                      ButtonKeyCase{"EnterOnButton2", "Button2", 0, VK_RETURN, true},
                      ButtonKeyCase{"SpaceOnButton2", "Button2", 0, VK_SPACE, true},
                      ButtonKeyCase{"CtrlEnterOnButton1", "Button1", VK_CONTROL, VK_RETURN, false},
                      ButtonKeyCase{"CtrlEnterOnButton2", "Button2", VK_CONTROL, VK_RETURN, false},
                      ButtonKeyCase{"ShiftEnterOnButton2", "Button2", VK_SHIFT, VK_RETURN, false},
                      ButtonKeyCase{"AltEnterOnButton2", "Button2", VK_MENU, VK_RETURN, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
