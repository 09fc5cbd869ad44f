// The mouse as a person uses it: a click into a field puts the caret there
// and selects nothing, a click on a button leaves the focus on it, and a
// window that another window took the activation from gives the focus back
// to the control that had it when it is activated again. One start serves
// the suite; the clicks on the buttons come last but one, since they change
// what the window shows.
#include "ExpectedLayout.h"
#include "Input.h"
#include "OtherWindow.h"
#include "RunningStvor.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace e2e;

namespace {

using Selection = std::pair<DWORD, DWORD>;

// A point of the client area that no control covers: below Label1 and
// Edit8, above Label6.
constexpr POINT emptyPlace{150, 140};

bool isEdit(std::string_view control) {
    return control.substr(0, 4) == "Edit";
}

class Mouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { stvor = std::make_unique<RunningStvor>(); }
    static void TearDownTestSuite() { stvor.reset(); }

    // Clicks into the middle of a field and waits until it has the focus and
    // the click has been handled to its end: a caret and no selection, or,
    // if the field selects text where it must not, until the time is up.
    static ::testing::AssertionResult clickIntoField(std::string_view field) {
        stvor->click(field);
        if (!stvor->waitForFocus(field))
            return ::testing::AssertionFailure()
                   << "the click into " << field << " left the focus on "
                   << stvor->view().focusedControl();
        const auto length = static_cast<DWORD>(stvor->view().text(field).size());
        const bool caretOnly = waitUntil(
            [&] {
                const Selection s = stvor->view().selection(field);
                return s.first == s.second && s.second <= length;
            },
            1000);
        const Selection s = stvor->view().selection(field);
        if (!caretOnly)
            return ::testing::AssertionFailure()
                   << "the click into " << field << " selected characters " << s.first << " to "
                   << s.second << " of " << length;
        return ::testing::AssertionSuccess();
    }

    void expectWholeTextSelected(std::string_view field) {
        const auto length = static_cast<DWORD>(stvor->view().text(field).size());
        EXPECT_EQ(stvor->view().selection(field), (Selection{0, length})) << field;
    }

    // Another window takes the activation, then a click on an empty place of
    // the main window, between the two groups of fields, brings it back.
    static ::testing::AssertionResult deactivateAndReactivate(OtherWindow& other) {
        if (!other.activateByClick())
            return ::testing::AssertionFailure() << "the other window did not become active";
        HWND main = stvor->mainWindow();
        if (!other.pumpUntil([&] { return stvor->view().activeWindow() != main; }))
            return ::testing::AssertionFailure() << "the main window stayed active";
        clickAt(stvor->view().clientToScreen(emptyPlace));
        if (!other.pumpUntil([&] { return GetForegroundWindow() == main; }) ||
            !stvor->waitUntilActive())
            return ::testing::AssertionFailure() << "a click into the window did not activate it";
        return ::testing::AssertionSuccess();
    }

    static std::unique_ptr<RunningStvor> stvor;
};

std::unique_ptr<RunningStvor> Mouse::stvor;

TEST_F(Mouse, AClickIntoAFieldGivesItTheFocusWithACaretAndNoSelection) {
    // Each field clicked while another has the focus, Edit1 last, after the
    // first focus gave it its text selected.
    for (size_t step = 1; step <= tabCycle.size(); ++step) {
        const std::string_view field = tabCycle[step % tabCycle.size()];
        if (!isEdit(field)) continue;
        EXPECT_TRUE(clickIntoField(field));
    }
}

TEST_F(Mouse, AFieldEnteredByTheMouseThenLeftByTabIsReachedByTabWithItsTextSelected) {
    ASSERT_TRUE(clickIntoField("Edit5"));
    pressKey(VK_TAB);
    ASSERT_TRUE(stvor->waitForFocus("Edit6"));
    expectWholeTextSelected("Edit6");
    pressChord({VK_SHIFT}, VK_TAB);
    ASSERT_TRUE(stvor->waitForFocus("Edit5"));
    expectWholeTextSelected("Edit5");
}

TEST_F(Mouse, ReactivationGivesTheFocusBackToTheControlThatHadIt) {
    OtherWindow other;
    struct Case {
        std::string_view control;
        bool byClick; // else reached by Tab
    };
    const Case cases[] = {
        {"Edit6", true}, {"Edit3", false}, {"Button2", false}, {"Edit8", true}, {"Edit1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.byClick ? " entered by a click" : " by Tab"));
        if (c.byClick)
            ASSERT_TRUE(clickIntoField(c.control));
        else
            stvor->tabTo(c.control);
        ASSERT_TRUE(deactivateAndReactivate(other));
        EXPECT_EQ(stvor->view().focusedControl(), c.control);
    }
}

TEST_F(Mouse, AClickIntoAFieldOfTheInactiveWindowActivatesItWithTheFocusThere) {
    OtherWindow other;
    stvor->tabTo("Edit2");
    ASSERT_TRUE(other.activateByClick());
    ASSERT_TRUE(
        other.pumpUntil([&] { return stvor->view().activeWindow() != stvor->mainWindow(); }));
    stvor->click("Edit7");
    ASSERT_TRUE(other.pumpUntil([&] { return GetForegroundWindow() == stvor->mainWindow(); }));
    ASSERT_TRUE(stvor->waitUntilActive());
    EXPECT_TRUE(stvor->waitForFocus("Edit7"))
        << "the focus is on " << stvor->view().focusedControl();
    const auto length = static_cast<DWORD>(stvor->view().text("Edit7").size());
    const bool caretOnly = waitUntil(
        [&] {
            const Selection s = stvor->view().selection("Edit7");
            return s.first == s.second && s.second <= length;
        },
        1000);
    EXPECT_TRUE(caretOnly) << "selected " << stvor->view().selection("Edit7").first << " to "
                           << stvor->view().selection("Edit7").second;
}

// With the texts at start Button2 faults (Edit8 holds no number) and Button1
// writes its result; after either the focus is on the clicked button.
TEST_F(Mouse, AClickOnAButtonLeavesTheFocusOnIt) {
    stvor->tabTo("Edit1");
    stvor->click("Button2");
    HWND box = stvor->waitForBox();
    ASSERT_NE(box, nullptr) << "Button2 did not run";
    ASSERT_TRUE(stvor->dismissBox(box));
    ASSERT_TRUE(stvor->waitUntilActive());
    EXPECT_TRUE(stvor->waitForFocus("Button2"))
        << "the focus is on " << stvor->view().focusedControl();

    stvor->click("Button1");
    ASSERT_TRUE(stvor->waitForText("Edit8", L"10.6")) << narrow(stvor->view().text("Edit8"));
    EXPECT_EQ(stvor->view().focusedControl(), "Button1");
}

} // namespace
