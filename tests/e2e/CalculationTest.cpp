// The two calculations run from the window with the mouse, and what the user
// then sees: the texts written, and Label11 fitted to its new caption.
#include "ExpectedLayout.h"
#include "Input.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <vector>

using namespace e2e;

namespace {

// Label11's row of the client area, somewhat wider than its text at start,
// to see what is drawn there and what is left clear.
RECT label11Band() {
    const auto& label = expectedControl("Label11");
    return {label.left - 4, label.top - 3, label.left + label.width + 12,
            label.top + label.height + 3};
}

TEST(Calculations, Button1ThenButton2GiveTheWorkedResultsAndLabel11Shrinks) {
    RunningStvor stvor;
    const MainWindowView& view = stvor.view();
    const std::uint32_t face = buttonFaceColour();
    const auto& label = expectedControl("Label11");

    stvor.click("Button1");
    ASSERT_TRUE(stvor.waitForText("Edit8", L"10.6")) << narrow(view.text("Edit8"));
    EXPECT_EQ(view.focusedControl(), "Button1") << "a click leaves the focus on the button";

    const RECT band = label11Band();
    const RECT before = ScreenImage::capture(view.clientRectOnScreen()).inkBounds(band, face);
    ASSERT_LT(before.left, before.right) << "\"Label11\" is not drawn";
    EXPECT_GE(before.right, label.left + label.width - 4) << "\"Label11\" is narrower than 38";

    stvor.click("Button2");
    ASSERT_TRUE(stvor.waitForText("Label11", L"0.2")) << narrow(view.text("Label11"));
    const RECT rect = view.clientRectOf("Label11");
    EXPECT_EQ(rect.left, label.left);
    EXPECT_EQ(rect.top, label.top);
    EXPECT_EQ(rect.bottom - rect.top, label.height);
    EXPECT_LT(rect.right - rect.left, label.width / 2) << "the label did not fit itself to 0.2";

    // The new text from the left edge, within the label's new rectangle, and
    // the rest of the former "Label11" cleared to the window's face colour.
    RECT after{};
    ASSERT_TRUE(waitUntil([&] {
        after = ScreenImage::capture(view.clientRectOnScreen()).inkBounds(band, face);
        // The new text drawn, not only the old one cleared.
        return after.left < after.right && after.right < before.right;
    })) << "the old text is still drawn up to x="
        << after.right;
    EXPECT_LE(after.left, label.left + 2);
    EXPECT_GE(after.left, label.left);
    EXPECT_LE(after.right, rect.right);
    EXPECT_GE(after.top, label.top);
    EXPECT_LE(after.bottom, label.top + label.height);
    const ScreenImage shot = ScreenImage::capture(view.clientRectOnScreen());
    EXPECT_TRUE(shot.allPixels({rect.right, band.top, band.right, band.bottom}, face));
    EXPECT_TRUE(stvor.noBox());
}

struct VerticalAngleCase {
    std::wstring_view rearHeight, eye, distance, frontHeight, spacing, result;
};

// Worked results typed into the fields, Edit8 included: Button2 reads what
// Edit8 holds, whoever wrote it. One start serves the whole table.
TEST(Calculations, Button2UsesTheTypedFieldsWithEdit8AsTyped) {
    const VerticalAngleCase cases[] = {
        {L"30", L"10", L"5", L"15", L"1.5", L"6.8"},
        {L"50", L"5", L"2", L"20", L"1", L"25.6"}, // outside the hinted limits, shown all the same
        {L"50", L"20", L"30", L"20", L"0", L"3.4"},
        {L"20", L"20", L"5", L"20", L"1", L"-0.2"},
    };
    RunningStvor stvor;
    const auto& label = expectedControl("Label11");
    for (const auto& c : cases) {
        SCOPED_TRACE("expecting " + narrow(c.result));
        stvor.replaceField("Edit4", c.rearHeight);
        stvor.replaceField("Edit5", c.eye);
        stvor.replaceField("Edit6", c.distance);
        stvor.replaceField("Edit7", c.frontHeight);
        stvor.replaceField("Edit8", c.spacing);
        stvor.click("Button2");
        EXPECT_TRUE(stvor.waitForText("Label11", c.result)) << narrow(stvor.view().text("Label11"));
        const RECT rect = stvor.view().clientRectOf("Label11");
        EXPECT_EQ(rect.left, label.left);
        EXPECT_EQ(rect.top, label.top);
        ASSERT_TRUE(stvor.noBox());
    }
}

TEST(Calculations, Button1UsesTheTypedFields) {
    RunningStvor stvor;
    stvor.replaceField("Edit1", L"40");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"21.4")) << narrow(stvor.view().text("Edit8"));
    stvor.replaceField("Edit1", L"10");
    stvor.replaceField("Edit2", L"2");
    stvor.replaceField("Edit3", L"50");
    stvor.tabTo("Button1");
    // Enter on the focused button runs it as a click does.
    pressKey(VK_RETURN);
    EXPECT_TRUE(stvor.waitForText("Edit8", L"1.3")) << narrow(stvor.view().text("Edit8"));
}

} // namespace
