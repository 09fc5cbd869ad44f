// A fault that escapes the main program, provoked in the test build while the
// main window is created: the "Application Error" box, then exit code 1.
#include "ExpectedLayout.h"
#include "RunningStvor.h"
#include "TopWindows.h"

#include <gtest/gtest.h>

#include <regex>

using namespace e2e;

namespace {

TEST(StartupFault, ShowsTheApplicationErrorBoxAndEndsWithExitCode1) {
    Program program(
        StartOptions{stvorTestExe(), std::nullopt, {{L"STVOR_TEST_STARTUP_FAULT", L"1"}}});
    HWND box = waitForMessageBox(program.processId(), 5000);
    ASSERT_NE(box, nullptr) << "no box";
    const MessageBoxView message(box);
    EXPECT_EQ(narrow(message.caption()), "Application Error");
    const std::string text = narrow(message.text());
    // "Exception <class> in module <file> at <offset>.\n<message>.", the module
    // being the executable, which holds all the program's code.
    static const std::regex format(
        R"(Exception [A-Za-z_][A-Za-z0-9_]* in module Stvor-test\.exe at [0-9A-F]{8}\.\r?\n.*\.)");
    EXPECT_TRUE(std::regex_match(text, format)) << text;
    EXPECT_EQ(message.buttonTexts(), std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(message.showsIcon(IDI_HAND)) << "not the stop icon";
    EXPECT_FALSE(message.showsIcon(IDI_EXCLAMATION)) << "the icon comparison tells no icons apart";
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the box has an owner";
    HWND main = findWindowByCaption(program.processId(), std::wstring(mainWindowCaption));
    EXPECT_TRUE(!main || !IsWindowVisible(main)) << "the main window shows";
    ASSERT_TRUE(program.running()) << "the program ended before the box was closed";

    message.clickOnlyButton();
    EXPECT_EQ(program.waitForExit(), 1u);
}

TEST(StartupFault, TheTestBuildWithoutTheRequestRunsNormally) {
    RunningStvor stvor(StartOptions{stvorTestExe()});
    EXPECT_EQ(stvor.view().focusedControl(), "Edit1");
    PostMessageW(stvor.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

} // namespace
