// The program's title and the texts of its two fault boxes.
#include "forms/AppTitle.h"
#include "forms/FaultText.h"
#include "forms/ModuleFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(AppTitle, ComesFromTheExecutablesFileName) {
    struct Case {
        std::wstring fileName;
        std::wstring title;
    };
    const Case cases[] = {
        {L"C:\\Tools\\CALC.EXE", L"Calc"},
        {L"calc.exe", L"calc"},
        {L"C:\\Program Files\\My.Calc.exe", L"My"}, // cut at the first full stop
        {L"Z:\\work\\STVORX", L"Stvorx"},           // no full stop: whole, lower-cased
        {L"C:\\a.b\\Stvor.exe", L"Stvor"},          // a full stop in a folder counts not
        {L"C:\\Tools\\.hidden", L""},
        {L"x", L"x"},
        {L"C:\\Tools\\", L""},
        // Capitals of every script are lowered, whatever the code page.
        {L"C:\\ÀÀ.exe", L"Àà"},
        {L"C:\\Tools\\СТВОР.EXE", L"Створ"},
        {L"Z:\\Створ 2.exe", L"Створ 2"},
        {L"ΚΑΛΟ.EXE", L"Καλο"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::TitleFromFileName(c.fileName), c.title)
            << testing::PrintToString(c.fileName);
}

TEST(AppTitle, HoldsAtMost255CharactersOfTheNameHoweverLongThePath) {
    const std::wstring deepFolder = L"C:\\" + std::wstring(40, L'D') + L"\\";
    std::wstring path;
    for (int i = 0; i < 20; ++i)
        path += deepFolder; // far beyond the 260 characters of a short path
    EXPECT_EQ(stvor::forms::TitleFromFileName(path + L"STVOR.EXE"), L"Stvor");

    const std::wstring name255 = L"N" + std::wstring(254, L'n');
    EXPECT_EQ(stvor::forms::TitleFromFileName(path + L"N" + std::wstring(254, L'N') + L".exe"),
              name255);
    EXPECT_EQ(stvor::forms::TitleFromFileName(path + L"N" + std::wstring(300, L'N')), name255);
    // A character of two units at the limit is kept whole or not at all.
    const std::wstring pair = L"\U0001D400";
    EXPECT_EQ(stvor::forms::TitleFromFileName(std::wstring(254, L'n') + pair + L"n"),
              std::wstring(254, L'n') + pair);
    EXPECT_EQ(stvor::forms::TitleFromFileName(std::wstring(255, L'n') + pair),
              std::wstring(255, L'n'));
}

TEST(AppTitle, OfThisTestProgram) {
    EXPECT_EQ(stvor::forms::ExecutableTitle(),
              L"app_rules_test"); // the first character keeps its case
}

// A name longer than the buffer first offered is read whole, however much
// the buffer must grow.
TEST(ModuleFileName, GrowsTheBufferUntilTheWholeNameFits) {
    wchar_t whole[4096] = {};
    const DWORD length = GetModuleFileNameW(nullptr, whole, 4096);
    ASSERT_GT(length, 20u);
    ASSERT_LT(length, 4096u);
    const DWORD firstSizes[] = {1, 2, 7, length - 1, length, length + 1, MAX_PATH};
    for (DWORD firstSize : firstSizes) {
        EXPECT_EQ(stvor::forms::ModuleFileName(nullptr, firstSize), whole) << firstSize;
    }
    EXPECT_EQ(stvor::forms::FileNamePart(whole), L"app_rules_test.exe");
}

TEST(FaultText, UnhandledFaultNamesClassModuleAndOffset) {
    struct Case {
        const char* className;
        const char* module;
        std::uint32_t offset;
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        {"EWindowError", "Stvor.exe", 0x1A2B, "Cannot create the main window (system error 1407)",
         "Exception EWindowError in module Stvor.exe at 00001A2B.\n"
         "Cannot create the main window (system error 1407)."},
        // Unlike the fault box, any last character but '.' gets the full stop.
        {"EZeroDivide", "Stvor.exe", 0xDEADBEEF, "ends!",
         "Exception EZeroDivide in module Stvor.exe at DEADBEEF.\nends!."},
        {"Exception", "Stvor.exe", 0, "done.",
         "Exception Exception in module Stvor.exe at 00000000.\ndone."},
        {"Exception", "Stvor.exe", 0x400, "",
         "Exception Exception in module Stvor.exe at 00000400.\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::UnhandledFaultText(c.className, c.module, c.offset, c.message),
                  c.text);
}

} // namespace
