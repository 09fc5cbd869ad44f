// A fault that escapes the main program, provoked by the test build while the
// program starts: the "Application Error" box, then exit code 1, whatever the
// kind of the fault.
#include "ExpectedLayout.h"
#include "ProgramCopies.h"
#include "RunningStvor.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <regex>

using namespace e2e;

namespace {

struct StartupFaultCase {
    const wchar_t* request; // STVOR_TEST_STARTUP_FAULT
    const char* className;
    const char* message; // a regular expression: the message as the box ends it
};

TEST(StartupFault, ShowsTheApplicationErrorBoxAndEndsWithExitCode1) {
    const StartupFaultCase cases[] = {
        // The system refuses to create the main window.
        {L"window", "EWindowError", R"(Cannot create the main window \(system error \d+\)\.)"},
        {L"zero", "EZeroDivide", R"(Floating point division by zero\.)"},
        {L"standard", "std::exception", R"(Provoked by the test build\.)"},
        // A type of no family the program knows: no name, no message, but
        // reported all the same.
        {L"foreign", "Exception", ""},
    };
    for (const StartupFaultCase& c : cases) {
        SCOPED_TRACE(narrow(c.request));
        Program program(
            StartOptions{stvorTestExe(), std::nullopt, {{L"STVOR_TEST_STARTUP_FAULT", c.request}}});
        HWND box = waitForMessageBox(program.processId());
        ASSERT_NE(box, nullptr) << "no box";
        const MessageBoxView message(box);
        EXPECT_EQ(narrow(message.caption()), "Application Error");
        const std::string text = narrow(message.text());
        // "Exception <class> in module <file> at <offset>.\n<message>", the
        // module being the executable, which holds all the program's code.
        const std::regex format(std::string("Exception ") + c.className +
                                R"( in module Stvor-test\.exe at [0-9A-F]{8}\.\r?\n)" + c.message);
        EXPECT_TRUE(std::regex_match(text, format)) << text;
        // One button, OK, in the user's language.
        const std::vector<HWND> buttons = message.buttons();
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);
        EXPECT_TRUE(message.showsIcon(IDI_HAND)) << "not the stop icon";
        EXPECT_FALSE(message.showsIcon(IDI_EXCLAMATION))
            << "the icon comparison tells no icons apart";
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the box has an owner";
        HWND main = findWindowByCaption(program.processId(), std::wstring(mainWindowCaption));
        EXPECT_TRUE(!main || !IsWindowVisible(main)) << "the main window shows";
        ASSERT_TRUE(program.running()) << "the program ended before the box was closed";

        message.clickOnlyButton();
        EXPECT_EQ(program.waitForExit(), 1u);
    }
}

// The report names the executable's file as the system holds it, whatever
// its script and however long its path.
TEST(StartupFault, TheReportNamesTheModuleByItsOwnName) {
    const struct {
        const char* name;
        std::wstring_view fileName;
        std::size_t fullLength;
    } cases[] = {
        {"FaultCyrillic", L"СТВОР.EXE", 0},
        {"FaultLongPath", L"STVORDEEPCOPY", longestStartablePath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(
            StartOptions{copyOfProgram(stvorTestExe(), c.name, c.fileName, c.fullLength),
                         std::nullopt,
                         {{L"STVOR_TEST_STARTUP_FAULT", L"zero"}}});
        HWND box = waitForMessageBox(program.processId());
        ASSERT_NE(box, nullptr) << "no box";
        const std::string text = narrow(MessageBoxView(box).text());
        const std::string named = "Exception EZeroDivide in module " + narrow(c.fileName) + " at ";
        EXPECT_EQ(text.substr(0, named.size()), named) << text;
        MessageBoxView(box).clickOnlyButton();
        EXPECT_EQ(program.waitForExit(), 1u);
    }
}

TEST(StartupFault, TheTestBuildWithoutTheRequestRunsNormally) {
    RunningStvor stvor(StartOptions{stvorTestExe()});
    EXPECT_EQ(stvor.view().focusedControl(), "Edit1");
    PostMessageW(stvor.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

} // namespace
