// The decimal mark: from --decimal-mark, else from the locale's decimal point.
#include "CliProcess.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace stvor::cli_test {
namespace {

constexpr char kOneAndAHalf[] = "3FFFC000000000000000";
// Marks of two, three and four bytes in UTF-8: U+00B7, U+2024, U+10101.
const std::string kDot = "\xC2\xB7";
const std::string kLeader = "\xE2\x80\xA4";
const std::string kAstral = "\xF0\x90\x84\x81";
// U+10FFFF, the last code point there is: the highest a mark can be.
const std::string kLastCodePoint = "\xF4\x8F\xBF\xBF";

TEST(CliDecimalMark, OptionSetsTheMarkForReadingAndWriting) {
    const struct {
        std::vector<std::string> args;
        std::string out;
        std::string err;
        int exitCode;
    } cases[] = {
        {{"--decimal-mark", ",", "read", "1,5"}, std::string(kOneAndAHalf) + "\n", "", 0},
        {{"--decimal-mark", ",", "read", "1.5"},
         "",
         "stvor-cli: '1.5' is not a valid floating point value.\n",
         1},
        {{"--decimal-mark", ",", "format", kOneAndAHalf}, "1,5\n", "", 0},
        {{"--decimal-mark", ",", "spacing", "30", "3", "100"}, "10,6\n", "", 0},
        {{"--decimal-mark", ",", "angle", "50", "20", "30", "20", "10,6"}, "0,2\n", "", 0},
        {{"--decimal-mark", ",", "format", "4020B7F7070D40000000"}, "1,23456789E10\n", "", 0},
        // A mark that no locale has: the option itself must be what is used.
        {{"--decimal-mark", "?", "read", "1?5"}, std::string(kOneAndAHalf) + "\n", "", 0},
        {{"--decimal-mark", "?", "format", kOneAndAHalf}, "1?5\n", "", 0},
        {{"--decimal-mark", "?", "spacing", "30", "3", "100"}, "10?6\n", "", 0},
        {{"--decimal-mark", "?", "read", "1.5"},
         "",
         "stvor-cli: '1.5' is not a valid floating point value.\n",
         1},
        // Any one character, of however many bytes: a middle dot (two), a
        // one dot leader (three), a character outside the basic plane (four).
        {{"--decimal-mark", kDot, "read", "1" + kDot + "5"},
         std::string(kOneAndAHalf) + "\n",
         "",
         0},
        {{"--decimal-mark", kDot, "format", kOneAndAHalf}, "1" + kDot + "5\n", "", 0},
        {{"--decimal-mark", kDot, "spacing", "30", "3", "100"}, "10" + kDot + "6\n", "", 0},
        {{"--decimal-mark", kDot, "angle", "50", "20", "30", "20", "10" + kDot + "6"},
         "0" + kDot + "2\n",
         "",
         0},
        {{"--decimal-mark", kDot, "read", "1.5"},
         "",
         "stvor-cli: '1.5' is not a valid floating point value.\n",
         1},
        {{"--decimal-mark", kLeader, "spacing", "30", "3", "100"}, "10" + kLeader + "6\n", "", 0},
        {{"--decimal-mark", kAstral, "read", "1" + kAstral + "5"},
         std::string(kOneAndAHalf) + "\n",
         "",
         0},
        {{"--decimal-mark", kLastCodePoint, "format", kOneAndAHalf},
         "1" + kLastCodePoint + "5\n",
         "",
         0},
        // The one-argument form, and a mark that is itself "=".
        {{"--decimal-mark=,", "read", "1,5"}, std::string(kOneAndAHalf) + "\n", "", 0},
        {{"--decimal-mark=,", "spacing", "30", "3", "100"}, "10,6\n", "", 0},
        {{"--decimal-mark==", "format", kOneAndAHalf}, "1=5\n", "", 0},
        {{"--decimal-mark", "=", "read", "1=5"}, std::string(kOneAndAHalf) + "\n", "", 0},
        {{"--decimal-mark=" + kDot, "spacing", "30", "3", "100"}, "10" + kDot + "6\n", "", 0},
        // The last of several options wins.
        {{"--decimal-mark", "?", "--decimal-mark", ",", "format", kOneAndAHalf}, "1,5\n", "", 0},
    };
    for (const auto& c : cases) {
        std::string call;
        for (const std::string& arg : c.args)
            call += arg + " ";
        SCOPED_TRACE(call);
        EXPECT_TRUE(Produced(RunCli(c.args), c.out, c.err, c.exitCode));
    }
}

TEST(CliDecimalMark, OptionAppliesToABatch) {
    ProcessOptions options;
    options.input = "30\t3\t100\n10\t2\t50\n30\t3\t1.5\n";
    EXPECT_TRUE(Produced(RunCli({"--decimal-mark", ",", "spacing"}, options),
                         "10,6\n1,3\nerror: '1.5' is not a valid floating point value.\n", "", 1));
    options.input = "30\t3\t100\n30\t3\t1" + kDot + "5\n30\t3\t1.5\n";
    EXPECT_TRUE(Produced(RunCli({"--decimal-mark", kDot, "spacing"}, options),
                         "10" + kDot + "6\n-31" + kDot +
                             "8\nerror: '1.5' is not a valid floating point value.\n",
                         "", 1));
}

TEST(CliDecimalMark, CLocaleGivesAFullStop) {
    ProcessOptions options;
    options.env = {"LC_ALL=C"};
    EXPECT_TRUE(Produced(RunCli({"format", kOneAndAHalf}, options), "1.5\n", "", 0));
    EXPECT_TRUE(Produced(RunCli({"read", "1,5"}, options), "",
                         "stvor-cli: '1,5' is not a valid floating point value.\n", 1));
}

TEST(CliDecimalMark, UnknownLocaleGivesAFullStop) {
    ProcessOptions options;
    options.env = {"LC_ALL=xx_NOWHERE.UTF-8"};
    EXPECT_TRUE(Produced(RunCli({"format", kOneAndAHalf}, options), "1.5\n", "", 0));
}

// Locales compiled for the test alone into a directory of its own, so the
// test needs no locale installed on the machine, only the locale sources;
// compiled in the byte order of the program under test, which may be built
// for another processor.
class CliLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory_ = new std::string(::testing::TempDir() + "stvor-cli-locales-XXXXXX");
        if (!mkdtemp(directory_->data())) directory_->clear();
    }
    static void TearDownTestSuite() {
        if (!directory_->empty()) std::filesystem::remove_all(*directory_);
        delete directory_;
        directory_ = nullptr;
    }

    // Whether `name` (as "de_DE") could be made here, in UTF-8; made on first
    // use, about a second each.
    static bool Available(const std::string& name) {
        if (directory_->empty()) return false;
        const std::string path = *directory_ + "/" + name + ".UTF-8";
        if (!std::filesystem::exists(path + "/LC_NUMERIC")) {
            // Whether it worked shows in what it wrote: localedef also exits
            // with 1 on mere warnings, the locale written all the same.
            try {
                RunProgram("localedef",
                           {"-i", name, "-f", "UTF-8",
                            CliIsBigEndian() ? "--big-endian" : "--little-endian", path});
            } catch (const std::runtime_error&) {
                // No localedef here: the locale is not available.
            }
        }
        return std::filesystem::exists(path + "/LC_NUMERIC");
    }
    static std::string LocPath() { return "LOCPATH=" + *directory_; }

    static std::string* directory_;
};

std::string* CliLocale::directory_ = nullptr;

TEST_F(CliLocale, DecimalCommaFollowsLcAllLcNumericAndLang) {
    if (!Available("de_DE")) {
        GTEST_SKIP() << "de_DE.UTF-8 could not be generated with localedef";
    }
    for (const char* setting :
         {"LC_ALL=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LANG=de_DE.UTF-8"}) {
        SCOPED_TRACE(setting);
        ProcessOptions options;
        // LC_ALL=C from the runner would hide the other two; drop it.
        options.env = {LocPath(), "LC_ALL=", setting};
        EXPECT_TRUE(Produced(RunCli({"format", kOneAndAHalf}, options), "1,5\n", "", 0));
        EXPECT_TRUE(
            Produced(RunCli({"read", "1,5"}, options), std::string(kOneAndAHalf) + "\n", "", 0));
        EXPECT_TRUE(Produced(RunCli({"read", "1.5"}, options), "",
                             "stvor-cli: '1.5' is not a valid floating point value.\n", 1));
        EXPECT_TRUE(Produced(RunCli({"spacing", "30", "3", "100"}, options), "10,6\n", "", 0));
    }
}

// Plain lines split at a comma cannot hold a decimal comma: refused, never
// read with another mark in its place.
TEST_F(CliLocale, ALocaleMarkThatIsTheDelimiterIsRefused) {
    if (!Available("de_DE")) {
        GTEST_SKIP() << "de_DE.UTF-8 could not be generated with localedef";
    }
    ProcessOptions options;
    options.env = {LocPath(), "LC_ALL=de_DE.UTF-8"};
    options.input = "30,3,100\n";
    const ProcessResult refused = RunCli({"--delimiter", ",", "spacing"}, options);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("stvor-cli: the decimal mark ',' (the locale's) is also the field "
                               "delimiter, so a line's numbers would be split: use --delimiter "
                               "';' or TAB, --decimal-mark, or --csv with quoted fields\n"),
              std::string::npos)
        << refused.err;
    // Quoted CSV fields keep a decimal comma whole; a case of operands has
    // no lines to split.
    options.input = "\"10,5\",3,100\n";
    EXPECT_TRUE(Produced(RunCli({"--csv", "spacing"}, options),
                         "range,angle,deviation,result,status\r\n\"10,5\",3,100,\"1,1\",ok\r\n", "",
                         0));
    options.input.clear();
    EXPECT_TRUE(Produced(RunCli({"--delimiter", ",", "spacing", "30", "3", "100"}, options),
                         "10,6\n", "", 0));
}

TEST_F(CliLocale, OptionOverridesTheLocale) {
    if (!Available("de_DE")) {
        GTEST_SKIP() << "de_DE.UTF-8 could not be generated with localedef";
    }
    ProcessOptions options;
    options.env = {LocPath(), "LC_ALL=de_DE.UTF-8"};
    EXPECT_TRUE(
        Produced(RunCli({"--decimal-mark", ".", "format", kOneAndAHalf}, options), "1.5\n", "", 0));
}

TEST_F(CliLocale, DecimalPointOfSeveralBytesIsTheMark) {
    // ps_AF writes its decimal point as U+066B, two bytes in UTF-8.
    if (!Available("ps_AF")) {
        GTEST_SKIP() << "ps_AF.UTF-8 could not be generated with localedef";
    }
    const std::string point = "\xD9\xAB";
    ProcessOptions options;
    options.env = {LocPath(), "LC_ALL=ps_AF.UTF-8"};
    EXPECT_TRUE(Produced(RunCli({"format", kOneAndAHalf}, options), "1" + point + "5\n", "", 0));
    EXPECT_TRUE(Produced(RunCli({"read", "1" + point + "5"}, options),
                         std::string(kOneAndAHalf) + "\n", "", 0));
    EXPECT_TRUE(
        Produced(RunCli({"spacing", "30", "3", "100"}, options), "10" + point + "6\n", "", 0));
    EXPECT_TRUE(Produced(RunCli({"read", "1.5"}, options), "",
                         "stvor-cli: '1.5' is not a valid floating point value.\n", 1));
    // Half of the character is no mark.
    // Half of the character is no mark; the message shows the lone byte.
    EXPECT_TRUE(Produced(RunCli({"read", "1" + point.substr(0, 1) + "5"}, options), "",
                         "stvor-cli: '1\\xD95' is not a valid floating point value.\n", 1));
}

// A locale whose decimal point is a character no mark may be (the minus
// sign U+2212): the mark falls back to ".", as for a locale that gives none.
TEST_F(CliLocale, ARefusedDecimalPointGivesAFullStop) {
    if (!Available("de_DE")) { // the sources copied below come with it
        GTEST_SKIP() << "no locale sources for localedef";
    }
    const std::string source = *directory_ + "/xx_MINUS";
    std::ofstream(source) << "LC_CTYPE\ncopy \"i18n\"\nEND LC_CTYPE\n"
                             "LC_NUMERIC\ndecimal_point \"<U2212>\"\nthousands_sep \"\"\n"
                             "grouping -1\nEND LC_NUMERIC\n";
    for (const char* category :
         {"LC_COLLATE", "LC_MONETARY", "LC_TIME", "LC_MESSAGES", "LC_PAPER", "LC_NAME",
          "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
        std::ofstream(source, std::ios::app)
            << category << "\ncopy \"en_US\"\nEND " << category << "\n";
    }
    const std::string path = *directory_ + "/xx_XX.UTF-8";
    try {
        RunProgram("localedef", {"-c", "-i", source, "-f", "UTF-8",
                                 CliIsBigEndian() ? "--big-endian" : "--little-endian", path});
    } catch (const std::runtime_error&) {
    }
    if (!std::filesystem::exists(path + "/LC_NUMERIC")) GTEST_SKIP() << "localedef failed";
    ProcessOptions options;
    options.env = {LocPath(), "LC_ALL=xx_XX.UTF-8"};
    EXPECT_TRUE(Produced(RunCli({"spacing", "30", "3", "100"}, options), "10.6\n", "", 0));
}

// Every example of the Russian guide, run as a reader in a Russian locale
// would run it, gives exactly what the guide shows. An example is an
// indented block of "$ " command lines, each followed by its output.
TEST_F(CliLocale, RussianGuideExamplesGiveWhatTheGuideShows) {
    if (!Available("ru_RU")) {
        GTEST_SKIP() << "ru_RU.UTF-8 could not be generated with localedef";
    }
    std::ifstream guide(STVOR_SOURCE_DIR "/docs/user-guide-ru.md");
    ASSERT_TRUE(guide) << "no user guide";
    struct Example {
        std::string script;
        std::string output;
    };
    std::vector<Example> examples;
    bool inExample = false;
    for (std::string line; std::getline(guide, line);) {
        if (line.starts_with("    $ ")) {
            if (!inExample) examples.emplace_back();
            inExample = true;
            examples.back().script += line.substr(6) + "\n";
        } else if (inExample && line.starts_with("    ")) {
            examples.back().output += line.substr(4) + "\n";
        } else {
            inExample = false;
        }
    }
    ASSERT_GE(examples.size(), 4u);

    // The guide's commands call stvor-cli by name: this one, through the
    // emulator where there is one.
    const std::string bin = *directory_ + "/bin";
    std::filesystem::create_directories(bin);
    const char* emulator = std::getenv("STVOR_CLI_EMULATOR");
    std::ofstream(bin + "/stvor-cli")
        << "#!/bin/sh\nexec " << (emulator ? emulator : "") << " '" << CliPath() << "' \"$@\"\n";
    std::filesystem::permissions(bin + "/stvor-cli", std::filesystem::perms::owner_all);
    const std::string work = *directory_ + "/work";
    std::filesystem::create_directories(work);
    const char* path = std::getenv("PATH");
    for (const Example& example : examples) {
        SCOPED_TRACE(example.script);
        ProcessOptions options;
        options.env = {LocPath(), "LC_ALL=ru_RU.UTF-8",
                       "PATH=" + bin + ":" + (path ? path : "/usr/bin:/bin")};
        ProcessResult result =
            RunProgram("sh", {"-c", "cd '" + work + "' && exec 2>&1\n" + example.script}, options);
        // The guide cannot show the CR of a CSV record's end.
        std::erase(result.out, '\r');
        EXPECT_EQ(result.out, example.output);
    }
}

} // namespace
} // namespace stvor::cli_test
