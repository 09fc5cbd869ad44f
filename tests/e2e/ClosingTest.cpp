// Every way a person closes the window ends the process with exit code 0.
#include "Input.h"
#include "NonClientHit.h"
#include "RunningStvor.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

HWND openMenu(DWORD processId) {
    for (HWND window : topLevelWindows(processId))
        if (className(window) == L"#32768" && IsWindowVisible(window)) return window;
    return nullptr;
}

TEST(Closing, ByTheCloseBoxEndsWithExitCode0) {
    RunningStvor stvor;
    const auto closeBox = titleBarPoint(stvor.mainWindow(), HTCLOSE);
    ASSERT_TRUE(closeBox) << "no close box in the title bar";
    clickAt(*closeBox);
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

TEST(Closing, ByAltF4EndsWithExitCode0) {
    RunningStvor stvor;
    pressChord({VK_MENU}, VK_F4);
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

TEST(Closing, ByCloseInTheSystemMenuEndsWithExitCode0) {
    RunningStvor stvor;
    const DWORD pid = stvor.program().processId();
    pressChord({VK_MENU}, VK_SPACE);
    ASSERT_TRUE(waitUntil([&] { return openMenu(pid) != nullptr; })) << "no system menu opened";
    // C, the accelerator of the menu's Close item.
    pressKey('C');
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

TEST(Closing, ByCloseOnTheTaskbarButtonEndsWithExitCode0) {
    RunningStvor stvor;
    // What the taskbar sends when Close is chosen in its button's menu.
    PostMessageW(stvor.applicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

TEST(Closing, AfterAFaultBoxStillEndsWithExitCode0) {
    RunningStvor stvor;
    stvor.click("Button2");
    HWND box = stvor.waitForBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(stvor.dismissBox(box));
    ASSERT_TRUE(stvor.waitUntilActive());
    pressChord({VK_MENU}, VK_F4);
    EXPECT_EQ(stvor.waitForExit(), 0u);
}

} // namespace
