// The program's title and the texts of its two fault boxes.
#include "forms/AppTitle.h"
#include "forms/FaultText.h"

#include <gtest/gtest.h>

namespace {

TEST(AppTitle, ComesFromTheExecutablesFileName) {
    struct Case {
        const char* fileName;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\Tools\\CALC.EXE", "Calc"},
        {"calc.exe", "calc"},
        {"C:\\Program Files\\My.Calc.exe", "My"}, // cut at the first full stop
        {"Z:\\work\\STVORX", "Stvorx"},           // no full stop: whole, lower-cased
        {"C:\\a.b\\Stvor.exe", "Stvor"},          // a full stop in a folder counts not
        {"C:\\Tools\\.hidden", ""},
        {"x", "x"},
        {"C:\\Tools\\", ""},
        // Letters of the ANSI code page are lowered too (1252: A-grave).
        {"C:\\\xC0\xC0.exe", "\xC0\xE0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::TitleFromFileName(c.fileName), c.title) << c.fileName;
}

TEST(AppTitle, OfThisTestProgram) {
    EXPECT_EQ(stvor::forms::ExecutableTitle(),
              "app_rules_test"); // the first character keeps its case
}

TEST(FaultText, FullStopIsAppendedAfterAnyLastByteAboveFullStop) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"ends in a digit 7", "ends in a digit 7."},
        {"colon:", "colon:."},
        {"question?", "question?."},
        {"slash/", "slash/."},                                     // 0x2F, the first byte above '.'
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\xB8\xD1\x80."}, // Cyrillic, in UTF-8
        {"done.", "done."},
        {"blank ", "blank "},
        {"(parenthesis)", "(parenthesis)"},
        {"comma,", "comma,"},
        {"hyphen-", "hyphen-"},
        {"bang!", "bang!"},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::WithFullStop(c.message), c.shown);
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
