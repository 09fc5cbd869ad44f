// Calls that are not a case: usage errors, --help, and output that cannot be
// written.
#include "CliProcess.h"
#include <gtest/gtest.h>

namespace stvor::cli_test {
namespace {

TEST(CliUsage, WrongCallsExitWithTwoAndSayWhy) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "no command given"},
        {{"--decimal-mark", ","}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"Spacing", "30", "3", "100"}, "unknown command 'Spacing'"},
        {{"--verbose", "read", "1"}, "unknown option '--verbose'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--csv=yes", "spacing"}, "unknown option '--csv=yes'"},
        {{"--decimal-markers", ",", "read", "1"}, "unknown option '--decimal-markers'"},
        {{"--decimal-mark=", "read", "1"}, "exactly one character"},
        {{"--decimal-mark=,,", "read", "1"}, "exactly one character"},
        {{"--digits"}, "--digits takes 'all'"},
        {{"--digits", "10", "spacing", "30", "3", "100"}, "--digits takes 'all', not '10'"},
        {{"--digits=", "spacing", "30", "3", "100"}, "--digits takes 'all', not ''"},
        {{"--digits", "ALL", "spacing", "30", "3", "100"}, "not 'ALL'"},
        {{"--decimal-mark"}, "--decimal-mark needs a character"},
        {{"--decimal-mark", "", "read", "1"}, "exactly one character"},
        {{"--decimal-mark", ",,", "read", "1"}, "exactly one character"},
        {{"--decimal-mark", "\xD9\xAB\xD9\xAB", "read", "1"},
         "exactly one character"},                                          // 2 x U+066B
        {{"--decimal-mark", "\xB7", "read", "1"}, "exactly one character"}, // no UTF-8
        {{"--decimal-mark", "\xC2", "read", "1"}, "exactly one character"}, // a character cut short
        {{"--decimal-mark", "\t", "read", "1"}, "exactly one character"},   // a control character
        {{"spacing", "30", "3"}, "spacing takes 3 operands, not 2"},
        {{"spacing", "30", "3", "100", "7"}, "spacing takes 3 operands, not 4"},
        {{"angle", "50", "20", "30", "20"}, "angle takes 5 operands, not 4"},
        {{"read", "1", "2"}, "read takes 1 operand, not 2"},
        {{"format", "3FFF8000000000000000", "3FFF8000000000000000"},
         "format takes 1 operand, not 2"},
        {{"format", "3FFF"}, "'3FFF' is not 20 hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ProcessResult result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("stvor-cli: ", 0), 0u) << Escaped(result.err);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << Escaped(result.err);
        EXPECT_NE(result.err.find("Usage: stvor-cli"), std::string::npos) << Escaped(result.err);
    }
}

TEST(CliUsage, AWrongCountNamesTheCommandsOperands) {
    const ProcessResult result = RunCli({"angle", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("angle REAR EYE DISTANCE FRONT SPACING"), std::string::npos)
        << Escaped(result.err);
}

TEST(CliUsage, UsageErrorsReadNoInput) {
    // A batch that never starts must not wait for standard input or answer it.
    ProcessOptions options;
    options.input = "30\t3\t100\n";
    const ProcessResult result = RunCli({"--decimal-mark", ",,", "spacing"}, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
}

TEST(CliHelp, ExplainsEverythingOnStdout) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--decimal-mark", ",", "--help"}}) {
        const ProcessResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        for (const char* topic : {"Usage: stvor-cli", "spacing RANGE ANGLE DEVIATION",
                                  "angle REAR EYE DISTANCE FRONT SPACING", "read TEXT",
                                  "format HEX20", "3FFF8000000000000000", "--decimal-mark C",
                                  "Batch mode", "TAB", "error: ", "Exit status", "LC_NUMERIC"}) {
            EXPECT_NE(result.out.find(topic), std::string::npos) << topic;
        }
    }
}

TEST(CliHelp, ShortFormAndVersion) {
    const ProcessResult help = RunCli({"--help"});
    EXPECT_TRUE(Produced(RunCli({"-h"}), help.out, "", 0));
    EXPECT_TRUE(Produced(RunCli({"--decimal-mark=,", "-h", "spacing"}), help.out, "", 0));
    for (const char* topic :
         {"-h, --help", "--version", "--decimal-mark=C", "--digits all", "--csv", "RFC 4180"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    // Name and version, on one line, whatever follows.
    EXPECT_TRUE(Produced(RunCli({"--version"}), "stvor-cli " STVOR_VERSION "\n", "", 0));
    EXPECT_TRUE(
        Produced(RunCli({"--version", "spacing", "abc"}), "stvor-cli " STVOR_VERSION "\n", "", 0));
}

TEST(CliOutput, AFullDiskIsNoSuccess) {
    ProcessOptions single;
    single.stdoutPath = "/dev/full";
    const ProcessResult alone = RunCli({"read", "1"}, single);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err, "stvor-cli: cannot write the output\n");

    ProcessOptions batch = single;
    batch.input = "30\t3\t100\n";
    const ProcessResult lines = RunCli({"spacing"}, batch);
    EXPECT_EQ(lines.exitCode, 1);
    EXPECT_EQ(lines.err, "stvor-cli: cannot write the output\n");

    ProcessOptions help = single;
    EXPECT_EQ(RunCli({"--help"}, help).exitCode, 1);
    EXPECT_EQ(RunCli({"--version"}, help).exitCode, 1);

    ProcessOptions table = batch;
    const ProcessResult csv = RunCli({"--csv", "spacing"}, table);
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.err, "stvor-cli: cannot write the output\n");
}

} // namespace
} // namespace stvor::cli_test
