// The program's title comes from the name its executable file has: the
// taskbar button (the application window) and every fault box show it, never
// the main window's caption. Copies of the real executable under other names
// show the rule.
#include "ProgramCopies.h"
#include "RunningStvor.h"
#include "TopWindows.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace e2e;

namespace {

struct TitleCase {
    const char* name;
    std::wstring_view relativePath; // of the copy, under a folder of its own
    std::wstring_view title;
    std::size_t fullLength = 0; // of the copy's path, when it matters
};

void expectTitle(RunningStvor& stvor, std::wstring_view title) {
    const DWORD pid = stvor.program().processId();
    EXPECT_EQ(narrow(windowText(stvor.applicationWindow())), narrow(title));
    // Exactly one taskbar button: the application window; the main window
    // is owned by it.
    EXPECT_EQ(taskbarWindows(pid), std::vector<HWND>{stvor.applicationWindow()});
    EXPECT_EQ(GetWindow(stvor.mainWindow(), GW_OWNER), stvor.applicationWindow());
    // A fault box shows the same title: Button2 right after start reads
    // "Edit8", which is no number.
    stvor.click("Button2");
    HWND box = stvor.waitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(narrow(MessageBoxView(box).caption()), narrow(title));
    EXPECT_TRUE(stvor.dismissBox(box));
}

TEST(Title, OfTheProgramAsBuiltIsItsFileNameWithoutExtension) {
    RunningStvor stvor;
    expectTitle(stvor, L"Stvor");
}

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class Titles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Titles, OfACopyFollowsTheCopysFileName) {
    const TitleCase& c = GetParam();
    const std::wstring copy = copyOfProgram(stvorExe(), c.name, c.relativePath, c.fullLength);
    RunningStvor stvor(StartOptions{copy});
    expectTitle(stvor, c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, Titles,
    ::testing::Values(TitleCase{"UpperCase", L"CALC.EXE", L"Calc"},
                      TitleCase{"LowerCase", L"calc.exe", L"calc"},
                      TitleCase{"TwoFullStops", L"My.Calc.exe", L"My"},
                      TitleCase{"NoFullStop", L"STVORCALC", L"Stvorcalc"},
                      TitleCase{"FullStopInTheFolder", L"tools.v2\\CALC.EXE", L"Calc"},
                      // Capitals of another script, under any code page.
                      TitleCase{"Cyrillic", L"СТВОР.EXE", L"Створ"},
                      TitleCase{"CyrillicWithABlank", L"Створ 2.exe", L"Створ 2"},
                      // A full path longer than 255 characters, which a buffer
                      // of 256 would cut inside the name (no extension, so the
                      // name ends the path).
                      TitleCase{"LongPath", L"STVORDEEPCOPY", L"Stvordeepcopy",
                                longestStartablePath}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
