// The main window as it first comes up: place, size, caption, the twenty
// controls with their texts, and the first focus. One start serves the suite,
// since looking changes nothing; the one test that types comes last.
#include "ExpectedLayout.h"
#include "Input.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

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
}

// The application window: top-level, unowned, of zero size so it shows no
// frame, titled with the program's title; it owns the main window, so the
// program has exactly one taskbar button, its own.
TEST_F(Layout, TheApplicationWindowOwnsTheMainWindowAndHasTheOnlyTaskbarButton) {
    HWND application = stvor->applicationWindow();
    const RECT rect = windowRect(application);
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    EXPECT_EQ(narrow(windowText(application)), "Stvor");
    EXPECT_EQ(taskbarWindows(stvor->program().processId()), std::vector<HWND>{application});
}

// Scroll bars follow the extent of the controls as they stand (the labels
// fitted to their texts in the font the window uses): a bar shows exactly
// along an axis where the client area without bars is smaller.
TEST_F(Layout, ScrollBarsShowExactlyWhereTheControlsReachBeyondTheClientArea) {
    HWND main = stvor->mainWindow();
    const MainWindowView& view = stvor->view();
    LONG extentRight = 0, extentBottom = 0;
    for (const auto& expected : expectedControls) {
        ASSERT_NE(view.control(expected.name), nullptr) << expected.name;
        const RECT rect = view.clientRectOf(expected.name);
        extentRight = std::max(extentRight, rect.right);
        extentBottom = std::max(extentBottom, rect.bottom);
    }
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    const bool horizontal = style & WS_HSCROLL, vertical = style & WS_VSCROLL;
    RECT client{};
    GetClientRect(main, &client);
    const LONG width = client.right + (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const LONG height = client.bottom + (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    RecordProperty("extent", std::to_string(extentRight) + "x" + std::to_string(extentBottom));
    // A bar takes room from the client area, so one bar can call for the other.
    const bool needHorizontal =
        width - (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0) < extentRight;
    const bool needVertical =
        height - (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0) < extentBottom;
    EXPECT_EQ(horizontal, needHorizontal)
        << "extent " << extentRight << "x" << extentBottom << ", client " << width << "x" << height;
    EXPECT_EQ(vertical, needVertical)
        << "extent " << extentRight << "x" << extentBottom << ", client " << width << "x" << height;
    // With the layout's own font, its Cyrillic face under every code page
    // (the prefix has it beside the Western one), the extent is 412 x 301
    // and no bar shows: the window opens whole.
    EXPECT_EQ(extentRight, 412);
    EXPECT_EQ(extentBottom, 301);
    EXPECT_FALSE(horizontal || vertical);
}

TEST_F(Layout, EditsAndButtonsStandAtTheirPlacesWithTheirTexts) {
    const MainWindowView& view = stvor->view();
    for (const auto& expected : expectedControls) {
        if (expected.kind == ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        HWND control = view.control(expected.name);
        ASSERT_NE(control, nullptr)
            << "no child window at " << expected.left << "," << expected.top;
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

// A label is a window of its own that fits itself to its text: its left and
// top edges are the layout's, its height is the text's, and the text's ink
// runs from its left edge to about its right edge on the window's face colour.
// The layout's bitmap font draws the texts under every code page (the
// prefix has its Cyrillic face beside the Western one), so the widths are
// the layout's and the ink meets the right edge.
TEST_F(Layout, LabelsShowTheirTextsAtTheirPlacesFittedToTheirTexts) {
    const MainWindowView& view = stvor->view();
    const ScreenImage shot = ScreenImage::capture(view.clientRectOnScreen());
    const std::uint32_t face = buttonFaceColour();
    for (const auto& expected : expectedControls) {
        if (expected.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        HWND label = view.control(expected.name);
        ASSERT_NE(label, nullptr) << "no window at " << expected.left << "," << expected.top;
        EXPECT_EQ(narrow(windowText(label)), narrow(expected.text));
        const RECT rect = view.clientRectOf(expected.name);
        const LONG width = rect.right - rect.left;
        EXPECT_EQ(rect.bottom - rect.top, expected.height);
        EXPECT_NEAR(width, expected.width, 1);
        RecordProperty(std::string(expected.name) + "_width", std::to_string(width));

        // The ink, searched in a band somewhat larger than the label but clear
        // of its neighbours, within what the client area shows (a scroll bar
        // may hide part of a label).
        const RECT shown{0, 0, shot.width(), shot.height()};
        RECT band{expected.left - 4, expected.top - 3, std::min(shown.right, rect.right + 3),
                  std::min(shown.bottom, rect.bottom + 3)};
        for (const auto& other : expectedControls) {
            const RECT neighbour = view.clientRectOf(other.name);
            if (other.name != expected.name && neighbour.left > rect.left &&
                neighbour.top < band.bottom && neighbour.bottom > band.top)
                band.right = std::min(band.right, neighbour.left);
        }
        const RECT ink = shot.inkBounds(band, face);
        ASSERT_LT(ink.left, ink.right) << "nothing is drawn";
        EXPECT_GE(ink.left, rect.left);
        EXPECT_LE(ink.left, rect.left + 2);
        EXPECT_GE(ink.top, rect.top);
        EXPECT_LE(ink.bottom, rect.bottom);
        EXPECT_LE(ink.right, rect.right);
        if (rect.right <= shown.right) {
            EXPECT_GE(ink.right, rect.right - 3) << "the label is wider than its text";
        }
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
