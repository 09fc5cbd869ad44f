// The decimal symbol of the regional settings decides how numbers are typed
// and shown. Every case leaves the prefix's setting as it found it.
#include "DecimalSetting.h"
#include "RunningStvor.h"
#include "TopWindows.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Inputs of Button1 that give exactly 12 with a decimal comma: 3,44 is the
// very constant the calculation divides, so the quotient is 1.
void typeSpacingFor12(RunningStvor& stvor, std::wstring_view angle) {
    stvor.replaceField("Edit1", L"12");
    stvor.replaceField("Edit2", angle);
    stvor.replaceField("Edit3", L"24");
}

void typeAngleInputs(RunningStvor& stvor, std::wstring_view spacing) {
    stvor.replaceField("Edit4", L"30");
    stvor.replaceField("Edit5", L"10");
    stvor.replaceField("Edit6", L"5");
    stvor.replaceField("Edit7", L"15");
    stvor.replaceField("Edit8", spacing);
}

// Runs the button and expects the box with that message; closes it.
void expectFault(RunningStvor& stvor, std::string_view button, std::wstring_view message) {
    stvor.click(button);
    HWND box = stvor.waitForBox();
    ASSERT_NE(box, nullptr) << "no fault box";
    EXPECT_EQ(narrow(MessageBoxView(box).text()), narrow(message));
    ASSERT_TRUE(stvor.dismissBox(box));
    ASSERT_TRUE(stvor.waitUntilActive());
}

TEST(DecimalMark, AProgramStartedWithACommaReadsAndWritesIt) {
    UserDecimalOverride comma(L",");
    RunningStvor stvor;
    typeSpacingFor12(stvor, L"3,44");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"12,0")) << narrow(stvor.view().text("Edit8"));

    typeAngleInputs(stvor, L"1,5");
    stvor.click("Button2");
    EXPECT_TRUE(stvor.waitForText("Label11", L"6,8")) << narrow(stvor.view().text("Label11"));

    // A full stop is no longer the decimal mark.
    stvor.replaceField("Edit8", L"1.5");
    expectFault(stvor, "Button2", L"'1.5' is not a valid floating point value.");
    EXPECT_EQ(narrow(stvor.view().text("Label11")), "6,8");
}

// The running program takes the new symbol when the system announces the
// change, and only then. Under Wine a change of the setting does not reach a
// running process (it keeps its own copy), so the new value is first put
// into the program's copy as Windows would, then the notice is sent.
TEST(DecimalMark, TheSettingsNoticeMakesTheRunningProgramTakeTheNewMark) {
    UserDecimalOverride point(L".");
    RunningStvor stvor;
    stvor.click("Button1");
    ASSERT_TRUE(stvor.waitForText("Edit8", L"10.6"));

    setUserDecimal(L",");
    setDecimalInsideProcess(stvor.program().handle(), stvor.program().processId(), L",");
    // No notice yet: the mark read at start-up still holds.
    typeSpacingFor12(stvor, L"3.44");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"12.0")) << narrow(stvor.view().text("Edit8"));

    announceRegionalChange();
    expectFault(stvor, "Button1", L"'3.44' is not a valid floating point value.");
    EXPECT_EQ(narrow(stvor.view().text("Edit8")), "12.0") << "texts are not rewritten";
    stvor.replaceField("Edit2", L"3,44");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"12,0")) << narrow(stvor.view().text("Edit8"));

    typeAngleInputs(stvor, L"1,5");
    stvor.click("Button2");
    EXPECT_TRUE(stvor.waitForText("Label11", L"6,8")) << narrow(stvor.view().text("Label11"));

    // And back, on the next notice.
    setUserDecimal(L".");
    setDecimalInsideProcess(stvor.program().handle(), stvor.program().processId(), L".");
    announceRegionalChange();
    stvor.replaceField("Edit8", L"1.5");
    stvor.click("Button2");
    EXPECT_TRUE(stvor.waitForText("Label11", L"6.8")) << narrow(stvor.view().text("Label11"));
}

// The middle dot as the mark: a character outside ASCII, which the system's
// code page holds (0xB7 in both the Cyrillic and the Western one) and the
// fields carry in UTF-8. Results are written with it and texts read with it;
// a full stop is refused.
void expectTheMiddleDotInUse(RunningStvor& stvor) {
    stvor.replaceField("Edit1", L"30");
    stvor.replaceField("Edit2", L"3");
    stvor.replaceField("Edit3", L"100");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"10·6")) << narrow(stvor.view().text("Edit8"));
    // Button2 reads the spacing that Button1 wrote.
    stvor.replaceField("Edit4", L"50");
    stvor.replaceField("Edit5", L"20");
    stvor.replaceField("Edit6", L"30");
    stvor.replaceField("Edit7", L"20");
    stvor.click("Button2");
    EXPECT_TRUE(stvor.waitForText("Label11", L"0·2")) << narrow(stvor.view().text("Label11"));

    typeAngleInputs(stvor, L"1·5");
    stvor.click("Button2");
    EXPECT_TRUE(stvor.waitForText("Label11", L"6·8")) << narrow(stvor.view().text("Label11"));

    stvor.replaceField("Edit8", L"1.5");
    expectFault(stvor, "Button2", L"'1.5' is not a valid floating point value.");
    EXPECT_EQ(narrow(stvor.view().text("Label11")), narrow(L"6·8"));
}

TEST(DecimalMark, AProgramStartedWithAMiddleDotReadsAndWritesIt) {
    UserDecimalOverride middleDot(L"·");
    RunningStvor stvor;
    expectTheMiddleDotInUse(stvor);
}

TEST(DecimalMark, TheSettingsNoticeBringsTheMiddleDot) {
    UserDecimalOverride point(L".");
    RunningStvor stvor;
    stvor.click("Button1");
    ASSERT_TRUE(stvor.waitForText("Edit8", L"10.6"));

    setUserDecimal(L"·");
    setDecimalInsideProcess(stvor.program().handle(), stvor.program().processId(), L"·");
    announceRegionalChange();
    expectTheMiddleDotInUse(stvor);
}

} // namespace
