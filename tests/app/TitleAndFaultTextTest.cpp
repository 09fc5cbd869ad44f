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

// A field's text named in the conversion fault, too long for the box: the
// text is kept at both ends and "…" stands for its middle.
std::wstring conversionFault(std::wstring_view text) {
    return L"'" + std::wstring(text) + L"' is not a valid floating point value.";
}

TEST(FaultText, ShortenedInTheMiddleOfTheQuotedTextKeepsHalfOfEachEnd) {
    using stvor::forms::ShortenedInTheMiddle;
    const std::wstring fault = conversionFault(L"0123456789");
    struct Case {
        std::size_t kept;
        std::wstring shown;
    };
    const Case cases[] = {
        {10, fault}, // as long as the text: nothing cut
        {11, fault},
        {9, conversionFault(L"01234…6789")},
        {4, conversionFault(L"01…89")},
        {3, conversionFault(L"01…9")}, // the odd one goes to the head
        {1, conversionFault(L"0…")},
        {0, conversionFault(L"…")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenedInTheMiddle(fault, c.kept), c.shown) << c.kept;
    // The quoted part runs from the first apostrophe to the last, apostrophes
    // inside it included; a message without one is cut in its own middle.
    EXPECT_EQ(ShortenedInTheMiddle(conversionFault(L"a'b'c'd"), 2), conversionFault(L"a…d"));
    EXPECT_EQ(ShortenedInTheMiddle(L"abcdefgh", 4), L"ab…gh");
    EXPECT_EQ(ShortenedInTheMiddle(L"it's", 2), L"i…s");
}

TEST(FaultText, ShortenedInTheMiddleSplitsNoCharacterOfTwoUnits) {
    using stvor::forms::ShortenedInTheMiddle;
    const std::wstring pair = L"\U0001D400"; // two UTF-16 units
    const std::wstring text = L"a" + pair + L"b" + L"c" + pair + L"d";
    // Head "a" and the lead unit, tail the trail unit and "d": each half
    // gives up its broken character.
    EXPECT_EQ(ShortenedInTheMiddle(conversionFault(text), 4), conversionFault(L"a…d"));
    EXPECT_EQ(ShortenedInTheMiddle(conversionFault(text), 6),
              conversionFault(L"a" + pair + L"…" + pair + L"d"));
    EXPECT_EQ(ShortenedInTheMiddle(conversionFault(pair), 1), conversionFault(L"…"));
}

// What the system draws as one stays whole at either cut: a letter with its
// combining marks (the accent would otherwise land on the "…"), a joined
// pair, a CR LF line break, a line of a text of several.
TEST(FaultText, ShortenedInTheMiddleSplitsNoLetterFromItsMarksAndNoLineBreak) {
    using stvor::forms::ShortenedInTheMiddle;
    const struct {
        const char* name;
        std::wstring text;
        std::size_t kept;
        std::wstring shown;
    } cases[] = {
        {"accent after the head", L"ae\u0301xyzw", 4, L"a…zw"},
        {"two marks after the head", L"ae\u0301\u0302xyzwv", 4, L"a…wv"},
        {"mark at the tail's start", L"abcde\u0301f", 4, L"ab…f"},
        {"mark kept with its letter", L"ae\u0301xyze\u0301", 5, L"ae\u0301…e\u0301"},
        {"Cyrillic titlo", L"аб\u0483вгде", 4, L"а…де"},
        {"joined pair", L"a\u200Dbcdef", 3, L"…f"},
        {"line break after the head", L"1\r\n2345\r\n6", 4, L"1…6"},
        {"line break at the tail", L"123456\r\n7", 4, L"12…7"},
        {"whole line breaks kept", L"1\r\n23456\r\n7", 6, L"1\r\n…\r\n7"},
        {"lines cut at either end lost whole", L"ab\r\ncd\r\nef\r\ngh", 10, L"ab\r\n…\r\ngh"},
        {"lines of line feeds", L"ab\ncd\nef\ngh", 7, L"ab\n…\ngh"},
        {"letter of two units with a mark", L"a\U0001D400\u0301bcdef", 6, L"a…def"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenedInTheMiddle(conversionFault(c.text), c.kept), conversionFault(c.shown))
            << c.name;
}

TEST(FaultText, FittedMessageStaysExactWhereItFitsAndIsCutToTheLongestThatFits) {
    using stvor::forms::FittedMessage;
    auto noLongerThan = [](std::size_t limit) {
        return [limit](std::wstring_view text) { return text.size() <= limit; };
    };
    const std::wstring fault = conversionFault(std::wstring(300000, L'7'));
    // Compared as truth values: a failure would print 300000 characters.
    EXPECT_TRUE(FittedMessage(fault, noLongerThan(fault.size())) == fault);
    EXPECT_EQ(FittedMessage(L"", noLongerThan(0)), L"");

    // The quotes, "…" and the rest of the message besides the kept
    // characters; keeping all but one of them is one character shorter than
    // the message, since "…" takes the place of the one.
    const std::size_t besides = conversionFault(L"…").size();
    for (const std::size_t kept : {0u, 1u, 2u, 63u, 64u, 65u, 1000u, 299998u}) {
        const std::wstring fitted = FittedMessage(fault, noLongerThan(besides + kept));
        EXPECT_EQ(fitted.size(), besides + kept) << kept;
        EXPECT_TRUE(fitted == stvor::forms::ShortenedInTheMiddle(fault, kept)) << kept;
    }
    // Nothing fits at all: only the frame of the message is left.
    EXPECT_EQ(FittedMessage(fault, noLongerThan(10)), conversionFault(L"…"));
}

// Measuring a text takes the system time that grows faster than the text, so
// the fitting never measures one much longer than the one it settles on.
TEST(FaultText, FittedMessageMeasuresNoTextMuchLongerThanTheOneItShows) {
    const std::wstring fault = conversionFault(std::wstring(300000, L'7'));
    std::size_t longest = 0;
    int measured = 0;
    auto fits = [&](std::wstring_view text) {
        ++measured;
        if (text.size() < fault.size()) longest = std::max(longest, text.size());
        return text.size() <= 200;
    };
    const std::wstring fitted = stvor::forms::FittedMessage(fault, fits);
    EXPECT_EQ(fitted.size(), 200u);
    EXPECT_LE(longest, 2 * fitted.size());
    EXPECT_LE(measured, 20);
}

} // namespace
