// The window on a screen of other than 96 logical pixels per inch, set for
// one start of the program at a time (the LogPixels of the session's prefix,
// which every program reads when it starts). At 120, in the session under the
// Cyrillic code page, where the layout's own bitmap face draws, the
// window font grows to -14, whose "0" is 16 pixels high instead of 13, and
// every control's edges move by 16 / 13 while the window keeps its outer
// size, so both scroll bars show and scrolling must bring each control into
// view. At 101 pixels per inch the font and the layout stay as they are.
#include "ExpectedLayout.h"
#include "Input.h"
#include "PixelsPerInch.h"
#include "RunningStvor.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// How wide the system draws a text on one line in the layout's face at a
// character height, measured here in the driver: what a label fitted to its
// text in the window font must measure.
SIZE textExtent(std::wstring_view text, int fontHeight) {
    HFONT font = CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size;
}

RECT scaled(const ExpectedControl& control, int textHeight) {
    return {scaledEdge(control.left, textHeight), scaledEdge(control.top, textHeight),
            scaledEdge(control.left + control.width, textHeight),
            scaledEdge(control.top + control.height, textHeight)};
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// The offset by which the window has scrolled its controls, seen from the
// place of one control that the layout and the scaling put at `design`.
POINT scrollOffset(const MainWindowView& view, std::string_view control, const RECT& design) {
    const RECT now = view.clientRectOf(control);
    return {design.left - now.left, design.top - now.top};
}

bool insideClientArea(const MainWindowView& view, const RECT& r) {
    RECT client{};
    GetClientRect(view.window(), &client);
    return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
}

class HighResolution : public ::testing::Test {
protected:
    static constexpr int textHeight = 16; // of "0" in the window font at 120
    static void SetUpTestSuite() {
        if (GetACP() != 1251) return;
        stvor = startAt(120, [] {
            return std::make_unique<RunningStvor>(StartOptions{stvorExe()}, textHeight);
        });
    }
    static void TearDownTestSuite() { stvor.reset(); }
    void SetUp() override {
        if (!stvor) FAIL() << "needs a session under code page 1251, not " << GetACP();
    }
    static std::unique_ptr<RunningStvor> stvor;
};

std::unique_ptr<RunningStvor> HighResolution::stvor;

TEST_F(HighResolution, TheWindowKeepsItsOuterSizeAndPlace) {
    const RECT rect = windowRect(stvor->mainWindow());
    EXPECT_EQ(rect.left, mainWindowLeft);
    EXPECT_EQ(rect.top, mainWindowTop);
    EXPECT_EQ(rect.right - rect.left, mainWindowWidth);
    EXPECT_EQ(rect.bottom - rect.top, mainWindowHeight);
}

TEST_F(HighResolution, EditsAndButtonsStandAtTheirScaledRectangles) {
    const MainWindowView& view = stvor->view();
    // The edit fields' height is their font's: its line of 16 pixels and the
    // same 8 pixels of margin and edge as in the 21 of a line of 13.
    constexpr int editHeight = textHeight + 8;
    for (const auto& expected : expectedControls) {
        if (expected.kind == ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        ASSERT_NE(view.control(expected.name), nullptr)
            << "no window at the scaled place " << describe(scaled(expected, textHeight));
        RECT want = scaled(expected, textHeight);
        if (expected.kind == ControlKind::Edit) want.bottom = want.top + editHeight;
        EXPECT_EQ(describe(view.clientRectOf(expected.name)), describe(want));
        EXPECT_EQ(narrow(view.text(expected.name)), narrow(expected.text));
    }
    // Two of them worked out by hand.
    EXPECT_EQ(describe(view.clientRectOf("Edit1")), "305,10 41x24");
    EXPECT_EQ(describe(view.clientRectOf("Button2")), "20,315 316x31");
}

TEST_F(HighResolution, LabelsStandAtTheirScaledPlacesFittedToTheirTextsInTheLargerFont) {
    const MainWindowView& view = stvor->view();
    for (const auto& expected : expectedControls) {
        if (expected.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(expected.name));
        ASSERT_NE(view.control(expected.name), nullptr)
            << "no window at the scaled place " << describe(scaled(expected, textHeight));
        const RECT rect = view.clientRectOf(expected.name);
        const SIZE text = textExtent(expected.text, -14);
        EXPECT_EQ(rect.bottom - rect.top, textHeight) << "the text \"0\" is 16 pixels high";
        EXPECT_EQ(text.cy, textHeight) << "the driver's own measure of the face at -14";
        EXPECT_NEAR(rect.right - rect.left, text.cx, 1);
        EXPECT_GT(rect.right - rect.left, expected.width) << "not wider than at 96";
    }
    const RECT label10 = view.clientRectOf("Label10");
    EXPECT_EQ(label10.left, 345);
    EXPECT_EQ(label10.top, 325);
}

TEST_F(HighResolution, BothScrollBarsShow) {
    const LONG style = GetWindowLongW(stvor->mainWindow(), GWL_STYLE);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
}

// Each field and button, reached by Tab, is scrolled into view; then the
// scroll bars, clicked at their far arrows until the window scrolls no
// further, bring the labels of the bottom right corner into view too.
TEST_F(HighResolution, ScrollingBringsEveryControlIntoView) {
    const MainWindowView& view = stvor->view();
    const RECT edit1 = scaled(expectedControl("Edit1"), textHeight);
    for (size_t step = 1; step <= tabCycle.size(); ++step) {
        const std::string_view control = tabCycle[step % tabCycle.size()];
        SCOPED_TRACE(std::string(control));
        pressKey(VK_TAB);
        ASSERT_TRUE(stvor->waitForFocus(control));
        EXPECT_TRUE(waitUntil([&] { return insideClientArea(view, view.clientRectOf(control)); }))
            << "at " << describe(view.clientRectOf(control)) << ", scrolled by "
            << scrollOffset(view, "Edit1", edit1).x << "," << scrollOffset(view, "Edit1", edit1).y;
    }

    const RECT client = view.clientRectOnScreen();
    const POINT downArrow{client.right + 8, client.bottom - 8};
    const POINT rightArrow{client.right - 8, client.bottom + 8};
    // Each click is known to be handled once a key pressed after it has
    // moved the caret of the focused Edit1: End and Home by turns.
    ASSERT_EQ(view.focusedControl(), "Edit1");
    bool atEnd = false;
    auto handled = [&] {
        atEnd = !atEnd;
        pressKey(atEnd ? VK_END : VK_HOME);
        const DWORD caret = atEnd ? static_cast<DWORD>(view.text("Edit1").size()) : 0;
        return waitUntil([&] { return view.selection("Edit1") == std::pair{caret, caret}; });
    };
    for (const POINT arrow : {downArrow, rightArrow}) {
        for (int click = 0; click < 60; ++click) {
            const POINT before = scrollOffset(view, "Edit1", edit1);
            clickAt(arrow);
            ASSERT_TRUE(handled()) << "the caret did not move";
            const POINT now = scrollOffset(view, "Edit1", edit1);
            if (now.x == before.x && now.y == before.y) break;
        }
    }
    const POINT offset = scrollOffset(view, "Edit1", edit1);
    EXPECT_GT(offset.x, 0);
    EXPECT_GT(offset.y, 0);
    for (std::string_view label : {"Label10", "Label11"}) {
        const RECT rect = view.clientRectOf(label);
        EXPECT_TRUE(insideClientArea(view, rect)) << label << " at " << describe(rect);
    }
    // Scrolled to its end, the far edges of the controls meet the client area's.
    RECT clientArea{};
    GetClientRect(view.window(), &clientArea);
    LONG right = 0, bottom = 0;
    for (const auto& expected : expectedControls) {
        const RECT rect = view.clientRectOf(expected.name);
        right = std::max(right, rect.right);
        bottom = std::max(bottom, rect.bottom);
    }
    EXPECT_EQ(right, clientArea.right);
    EXPECT_EQ(bottom, clientArea.bottom);
}

// At 101 pixels per inch the window font equals the system's 8-point one, so
// it stays -11 and nothing is scaled: the window is exactly as at 96. (The
// layout's bitmap face, which draws under every code page, has one size for
// -11 and -12; a scaled layout shows all the same.)
TEST(SlightlyHigherResolution, LeavesTheWindowAsAt96PixelsPerInch) {
    if (screenPixelsPerInch() != 96)
        FAIL() << "needs a session at 96 pixels per inch, not " << screenPixelsPerInch();
    auto controlRects = [](const RunningStvor& stvor) {
        std::vector<std::string> rects;
        for (const auto& expected : expectedControls)
            rects.push_back(std::string(expected.name) + " " +
                            (stvor.view().control(expected.name)
                                 ? describe(stvor.view().clientRectOf(expected.name))
                                 : "missing"));
        return rects;
    };
    std::vector<std::string> at96;
    {
        RunningStvor stvor;
        at96 = controlRects(stvor);
    }
    const auto stvor = startAt(101, [] { return std::make_unique<RunningStvor>(); });
    EXPECT_EQ(controlRects(*stvor), at96);
    const RECT window = windowRect(stvor->mainWindow());
    EXPECT_EQ(window.right - window.left, mainWindowWidth);
    EXPECT_EQ(window.bottom - window.top, mainWindowHeight);
}

} // namespace
