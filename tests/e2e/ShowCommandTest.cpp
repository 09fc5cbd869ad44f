// The show command a starting program passes (a shortcut's "Run: minimised"
// or "maximised"), and minimising and restoring the program as a whole.
#include "ExpectedLayout.h"
#include "Input.h"
#include "NonClientHit.h"
#include "RunningStvor.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace e2e;

namespace {

// What the taskbar sends to a program's window when its button restores it.
void restoreFromTaskbar(HWND application) {
    // Posting only queues the command and returns at once, so a caller has to wait for the window
    // to become active before it checks anything.
    PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
}

// Reads the state once, without waiting, so the window must have settled before the call. The
// rectangle is the outer one, frame included, and its size is taken as right minus left and bottom
// minus top.
void expectNormalAtItsPlace(const RunningStvor& stvor) {
    HWND main = stvor.mainWindow();
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    EXPECT_FALSE(IsZoomed(main));
    const RECT rect = windowRect(main);
    EXPECT_EQ(rect.left, mainWindowLeft);
    EXPECT_EQ(rect.top, mainWindowTop);
    EXPECT_EQ(rect.right - rect.left, mainWindowWidth);
    EXPECT_EQ(rect.bottom - rect.top, mainWindowHeight);
}

TEST(ShowCommand, MinimisedStartShowsOnlyTheTaskbarButtonUntilRestored) {
    RunningStvor stvor(StartOptions{stvorExe(), SW_SHOWMINNOACTIVE});
    const DWORD pid = stvor.program().processId();
    HWND application = stvor.applicationWindow();
    // Minimising works on two windows: the main window is hidden, not iconic, while the
    // application window is the iconic one. Comparing the whole list below also proves that the
    // main window has no taskbar button of its own.
    EXPECT_FALSE(IsWindowVisible(stvor.mainWindow()));
    EXPECT_EQ(taskbarWindows(pid), std::vector<HWND>{application});
    EXPECT_TRUE(IsIconic(application)) << "the program is not minimised";

    restoreFromTaskbar(application);
    ASSERT_TRUE(stvor.waitUntilActive()) << "restoring did not show and activate the window";
    expectNormalAtItsPlace(stvor);
    EXPECT_FALSE(IsIconic(application));
    EXPECT_EQ(stvor.view().focusedControl(), "Edit1");
    EXPECT_EQ(stvor.view().selection("Edit1"), (std::pair<DWORD, DWORD>{0, 2}));
}

TEST(ShowCommand, MaximisedStartOpensMaximisedWithTheControlsInPlace) {
    RunningStvor stvor(StartOptions{stvorExe(), SW_SHOWMAXIMIZED});
    HWND main = stvor.mainWindow();
    EXPECT_TRUE(IsZoomed(main));
    const RECT client = stvor.view().clientRectOnScreen();
    // These are bounds, not exact values, because a maximised window's frame may hang over the
    // screen's edges. On a screen 1920 pixels wide the client area must start at 0 or less and
    // reach 1920 or more. The bottom is not checked.
    EXPECT_LE(client.left, 0);
    EXPECT_LE(client.top, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_GE(client.right, GetSystemMetrics(SM_CXSCREEN));
    MainWindowView view(main);
    // Client coordinates do not depend on where the window stands, so the places expected in a
    // window of normal size hold here too.
    const RECT edit1 = view.clientRectOf("Edit1");
    const RECT button2 = view.clientRectOf("Button2");
    EXPECT_EQ(edit1.left, expectedControl("Edit1").left);
    EXPECT_EQ(edit1.top, expectedControl("Edit1").top);
    EXPECT_EQ(button2.left, expectedControl("Button2").left);
    EXPECT_EQ(button2.top, expectedControl("Button2").top);
    EXPECT_EQ(stvor.view().focusedControl(), "Edit1");
}

struct OtherCommand {
    const char* name;
    // Empty stands for no command at all, which a plain number could not express, since SW_HIDE is
    // itself 0.
    std::optional<WORD> command;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// OtherCommand; failures then print the case's name.
void PrintTo(const OtherCommand& c, std::ostream* out) {
    *out << c.name;
}

class OtherShowCommands : public ::testing::TestWithParam<OtherCommand> {};

// Only those two commands count; every other one, hiding and plain
// minimising included, opens the window as it is stored.
TEST_P(OtherShowCommands, OpenTheWindowNormally) {
    RunningStvor stvor(StartOptions{stvorExe(), GetParam().command});
    expectNormalAtItsPlace(stvor);
    EXPECT_EQ(taskbarWindows(stvor.program().processId()),
              std::vector<HWND>{stvor.applicationWindow()});
}

// The name becomes the end of the test's full name, as in OpenTheWindowNormally/Hide, so it must
// be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(ShowCommand, OtherShowCommands,
                         ::testing::Values(OtherCommand{"None", std::nullopt},
                                           OtherCommand{"Hide", SW_HIDE},
                                           OtherCommand{"ShowNormal", SW_SHOWNORMAL},
                                           OtherCommand{"ShowMinimized", SW_SHOWMINIMIZED},
                                           OtherCommand{"Minimize", SW_MINIMIZE},
                                           OtherCommand{"ShowDefault", SW_SHOWDEFAULT}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ShowCommand, MinimisingTheWindowMinimisesTheProgramAndRestoringGivesBackTheFocus) {
    RunningStvor stvor;
    // The focus starts on Edit1, so it is moved first: otherwise a restore that merely reset the
    // focus would pass.
    stvor.tabTo("Edit3");
    const auto minimise = titleBarPoint(stvor.mainWindow(), HTMINBUTTON);
    ASSERT_TRUE(minimise) << "no minimise box in the title bar";
    clickAt(*minimise);
    HWND application = stvor.applicationWindow();
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(stvor.mainWindow()); }))
        << "the main window stays visible";
    EXPECT_TRUE(waitUntil([&] { return IsIconic(application) != FALSE; }));
    EXPECT_EQ(taskbarWindows(stvor.program().processId()), std::vector<HWND>{application});

    restoreFromTaskbar(application);
    ASSERT_TRUE(stvor.waitUntilActive());
    expectNormalAtItsPlace(stvor);
    EXPECT_EQ(stvor.view().focusedControl(), "Edit3");
}

} // namespace
