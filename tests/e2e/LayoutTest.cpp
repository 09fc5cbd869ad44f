// The main window as it first comes up: place, size, caption, the twenty
// controls with their texts, and the first focus. One start serves the suite,
// since looking changes nothing; the one test that types comes last.
#include "ExpectedLayout.h"
#include "Input.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"

#include <gtest/gtest.h>

#include <memory>

using namespace e2e;

namespace {

class Layout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { stvor = std::make_unique<RunningStvor>(); }
    static void TearDownTestSuite() { stvor.reset(); }
    static std::unique_ptr<RunningStvor> stvor;
};

std::unique_ptr<RunningStvor> Layout::stvor;

std::wstring realClass(HWND window) {
    wchar_t name[64] = {};
    RealGetWindowClassW(window, name, 64);
    return name;
}

TEST_F(Layout, WindowComesUpCentredAtItsStoredSizeWithItsCaption) {
    HWND main = stvor->mainWindow();
    const RECT rect = windowRect(main);
    EXPECT_EQ(rect.left, mainWindowLeft);
    EXPECT_EQ(rect.top, mainWindowTop);
    EXPECT_EQ(rect.right - rect.left, mainWindowWidth);
    EXPECT_EQ(rect.bottom - rect.top, mainWindowHeight);
    EXPECT_EQ(narrow(windowText(main)), narrow(mainWindowCaption));
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    EXPECT_FALSE(IsZoomed(main));
    // Owned by the application window, so it has no taskbar button of its own.
    EXPECT_EQ(GetWindow(main, GW_OWNER), stvor->applicationWindow());
}

TEST_F(Layout, NoScrollBarShowsAtTheStoredSize) {
    const LONG style = GetWindowLongW(stvor->mainWindow(), GWL_STYLE);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & WS_VSCROLL);
}

TEST_F(Layout, EditsAndButtonsStandAtTheirPlacesWithTheirTexts) {
    const MainWindowView& view = stvor->view();
    for (const auto& expected : expectedControls) {
        if (expected.kind == ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        HWND control = view.control(expected.name);
        ASSERT_NE(control, nullptr) << "no child window at " << expected.left << ","
                                    << expected.top;
        EXPECT_EQ(narrow(realClass(control)),
                  expected.kind == ControlKind::Edit ? "Edit" : "Button");
        const RECT rect = view.clientRectOf(expected.name);
        EXPECT_EQ(rect.right - rect.left, expected.width);
        EXPECT_EQ(rect.bottom - rect.top, expected.height);
        EXPECT_EQ(narrow(view.text(expected.name)), narrow(expected.text));
        EXPECT_TRUE(IsWindowVisible(control));
        EXPECT_TRUE(IsWindowEnabled(control));
    }
}

// A label is a control the user reads, not one that takes input: what binds
// is that its text is drawn from its left and top edge, on the window's face
// colour, within the width of its text in the layout's font.
TEST_F(Layout, LabelsShowTheirTextsAtTheirPlaces) {
    const MainWindowView& view = stvor->view();
    const RECT client = view.clientRectOnScreen();
    const ScreenImage shot = ScreenImage::capture(client);
    const std::uint32_t face = buttonFaceColour();
    for (const auto& expected : expectedControls) {
        if (expected.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        if (HWND label = view.control(expected.name)) {
            const RECT rect = view.clientRectOf(expected.name);
            EXPECT_EQ(rect.bottom - rect.top, expected.height);
            EXPECT_NEAR(rect.right - rect.left, expected.width, 1);
            EXPECT_EQ(narrow(windowText(label)), narrow(expected.text));
        }
        // The ink of the text, searched in a band somewhat larger than the
        // label (and clear of its neighbours) so that a text drawn too wide or
        // in the wrong place shows up.
        const RECT band{expected.left - 4, expected.top - 3,
                        std::min<LONG>(shot.width(), expected.left + expected.width + 8),
                        expected.top + expected.height + 3};
        const RECT ink = shot.inkBounds(band, face);
        ASSERT_LT(ink.left, ink.right) << "nothing is drawn";
        EXPECT_GE(ink.left, expected.left);
        EXPECT_LE(ink.left, expected.left + 2);
        EXPECT_GE(ink.top, expected.top);
        EXPECT_LE(ink.bottom, expected.top + expected.height);
        EXPECT_LE(ink.right, expected.left + expected.width + 1);
        EXPECT_GE(ink.right, expected.left + expected.width - 4);
    }
}

TEST_F(Layout, Edit1HasTheFirstFocusWithItsTextSelected) {
    const MainWindowView& view = stvor->view();
    EXPECT_EQ(view.focusedControl(), "Edit1");
    EXPECT_EQ(view.selection("Edit1"), (std::pair<DWORD, DWORD>{0, 2}));
}

TEST_F(Layout, TypingReplacesTheSelectedText) {
    typeText(L"4");
    EXPECT_TRUE(stvor->waitForText("Edit1", L"4")) << narrow(stvor->view().text("Edit1"));
}

} // namespace
