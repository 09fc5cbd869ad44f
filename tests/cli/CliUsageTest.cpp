// Calls that are not a case: usage errors, --help, and output that cannot be
// written.
#include "CliProcess.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace stvor::cli_test {
namespace {

// Runs the command-line program as a child process and judges it by exit code, standard output and
// standard error alone. Refused calls must end with 2, leave standard output empty and put the
// reason and the usage on standard error; help and version text must end with 0; failed reading or
// writing must end with 1 and the system's reason. The help is also held against the man page,
// whose examples are run through a shell. The tests share no state, and the two that need a
// wrapper script make it in their own temporary directory and remove it.
TEST(CliUsage, WrongCallsExitWithTwoAndSayWhy) {
    const struct {
        std::vector<std::string> args;
        // Looked for anywhere in standard error, so a case may give just the telling end of a
        // message, such as "not '+3'".
        const char* says;
    } cases[] = {
        {{}, "no command given"},
        {{"--decimal-mark", ","}, "no command given"},
        {{"--"}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"Spacing", "30", "3", "100"}, "unknown command 'Spacing'"},
        {{"--verbose", "read", "1"}, "unknown option '--verbose'"},
        {{"-x"}, "unknown option '-x'"},
        {{"read", "1", "-x"}, "unknown option '-x'"},
        {{"--csv=yes", "spacing"}, "option '--csv' takes no value"},
        {{"--hea=1", "spacing"}, "option '--header' takes no value"},
        {{"--decimal-markers", ",", "read", "1"}, "unknown option '--decimal-markers'"},
        // A prefix that fits several options names them all.
        {{"--d", ",", "read", "1"},
         "option '--d' is ambiguous: --decimal-mark, --delimiter, --digits, --distance"},
        {{"--de=,", "read", "1"}, "option '--de' is ambiguous: --decimal-mark, --delimiter"},
        {{"--h", "spacing"}, "option '--h' is ambiguous: --header, --help"},
        {{"--decimal-mark=", "read", "1"}, "exactly one character"},
        {{"--decimal-mark=,,", "read", "1"}, "exactly one character"},
        {{"--digits"}, "option '--digits' needs a value"},
        {{"--digits", "0", "spacing", "30", "3", "100"},
         "--digits takes 'all' or a number from 1 to 18, not '0'"},
        {{"--digits", "19", "spacing", "30", "3", "100"}, "not '19'"},
        {{"--digits", "+3", "spacing", "30", "3", "100"}, "not '+3'"},
        {{"--digits", "003", "spacing", "30", "3", "100"}, "not '003'"},
        {{"--digits=", "spacing", "30", "3", "100"}, "not ''"},
        {{"--digits", "ALL", "spacing", "30", "3", "100"}, "not 'ALL'"},
        // Neither a letter nor a character just past the digits is one.
        {{"--digits", "A", "spacing", "30", "3", "100"}, "not 'A'"},
        {{"--digits", "1/", "spacing", "30", "3", "100"}, "not '1/'"},
        {{"--digits", "1:", "spacing", "30", "3", "100"}, "not '1:'"},
        // A comma by an overlong form, and a lone surrogate, are no UTF-8.
        {{"--decimal-mark", "\xC0\xAC", "read", "1"},
         "--decimal-mark takes exactly one character (in UTF-8), not '\\xC0\\xAC'"},
        {{"--decimal-mark", "\xE0\x80\xAC", "read", "1"}, "not '\\xE0\\x80\\xAC'"},
        {{"--decimal-mark", "\xED\xA0\x80", "read", "1"}, "not '\\xED\\xA0\\x80'"},
        {{"--decimal-mark"}, "option '--decimal-mark' needs a value"},
        {{"--decimal-mark", "", "read", "1"}, "exactly one character"},
        {{"--decimal-mark", ",,", "read", "1"}, "exactly one character"},
        {{"--decimal-mark", "\xD9\xAB\xD9\xAB", "read", "1"},
         "exactly one character"},                                          // 2 x U+066B
        {{"--decimal-mark", "\xB7", "read", "1"}, "exactly one character"}, // no UTF-8
        {{"--decimal-mark", "\xC2", "read", "1"}, "exactly one character"}, // a character cut short
        {{"--delimiter", ":", "spacing"}, "--delimiter takes TAB, ';' or ',', not ':'"},
        {{"--delimiter", ";;", "spacing"}, "not ';;'"},
        {{"--delimiter", ";", "--decimal-mark", ";", "spacing"},
         "--decimal-mark cannot be ';': it is the field delimiter"},
        {{"spacing", "30", "3"}, "spacing takes 3 operands, not 2"},
        {{"spacing", "30", "3", "100", "7"}, "spacing takes 3 operands, not 4"},
        {{"angle", "50", "20", "30", "20"}, "angle takes 5 operands, not 4"},
        {{"read", "1", "2"}, "read takes 1 operand, not 2"},
        {{"format", "3FFF8000000000000000", "3FFF8000000000000000"},
         "format takes 1 operand, not 2"},
        {{"format", "3FFF"}, "'3FFF' is not 20 hexadecimal digits"},
        // Bytes of a terminal escape are shown, never sent.
        {{"\x1B[2Jspacing"}, "unknown command '\\x1B[2Jspacing'"},
    };
    // The checks in the loop are all EXPECT, so one failing case does not hide the later ones; the
    // trace tells which expected text was missed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ProcessResult result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // rfind with start position 0 can match nowhere but at 0, so this means "begins with"; a
        // message further on would give npos.
        EXPECT_EQ(result.err.rfind("stvor-cli: ", 0), 0u) << Escaped(result.err);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << Escaped(result.err);
        EXPECT_NE(result.err.find("Usage: stvor-cli"), std::string::npos) << Escaped(result.err);
    }
}

// The table above checks the count in the message; this checks that the operands are also listed
// by name, in the order they must be typed.
TEST(CliUsage, AWrongCountNamesTheCommandsOperands) {
    const ProcessResult result = RunCli({"angle", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("angle REAR EYE DISTANCE FRONT SPACING"), std::string::npos)
        << Escaped(result.err);
}

TEST(CliUsage, UsageErrorsReadNoInput) {
    // A batch that never starts must not wait for standard input or answer it.
    ProcessOptions options;
    // A complete spacing case, so a batch that did start would write a result, and the empty
    // standard output below would fail.
    options.input = "30\t3\t100\n";
    const ProcessResult result = RunCli({"--decimal-mark", ",,", "spacing"}, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
}

TEST(CliHelp, ExplainsEverythingOnStdout) {
    // The first list spells out its type because the loop cannot deduce one from bare braces; the
    // second then converts to it. That second call shows that an option before --help does not get
    // in its way.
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
    // This output is the reference for the short form, so the full help text need not be repeated
    // here.
    const ProcessResult help = RunCli({"--help"});
    EXPECT_TRUE(Produced(RunCli({"-h"}), help.out, "", 0));
    // Help wins over the command after it: spacing without operands would otherwise start a batch
    // on standard input.
    EXPECT_TRUE(Produced(RunCli({"--decimal-mark=,", "-h", "spacing"}), help.out, "", 0));
    for (const char* topic :
         {"-h, --help", "--version", "--decimal-mark=C", "--digits all", "--csv", "RFC 4180"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    // As GNU tools give it: name, package and version, the copyright, the
    // licence; whatever follows.
    const std::string version =
        "stvor-cli (Stvor) " STVOR_VERSION "\n"
        "Copyright (C) 2026 The Stvor developers.\n"
        "License MIT: the licence text comes with the program (LICENSE, or\n"
        "/usr/share/doc/stvor/copyright in the Debian package).\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    // Compared as a whole, standard error and exit code included, so a changed word in the version
    // text must be changed here too.
    EXPECT_TRUE(Produced(RunCli({"--version"}), version, "", 0));
    // One operand, and not even a number, would be a usage error for spacing, yet --version comes
    // first.
    EXPECT_TRUE(Produced(RunCli({"--version", "spacing", "abc"}), version, "", 0));
    // The option also counts after the command and its operands, and may be cut short: --vers fits
    // no other option.
    EXPECT_TRUE(Produced(RunCli({"spacing", "30", "--vers"}), version, "", 0));
}

// An input that cannot be read (here a directory, which opens but gives
// no bytes) is no success either, and the system's reason is given.
TEST(CliOutput, AnUnreadableInputIsNoSuccess) {
    // This directory serves twice: it holds the wrapper script, and it is itself the unreadable
    // input that the shell redirects below.
    const std::string bin = ::testing::TempDir() + "stvor-cli-unreadable";
    std::filesystem::create_directories(bin);
    const char* emulator = std::getenv("STVOR_CLI_EMULATOR");
    // With no emulator set, the script just runs the program. The emulator stands unquoted, so the
    // shell splits it into words, while "$@" hands on each argument unsplit. The stream is a
    // temporary, so the file is closed at the end of this statement, before anything runs it.
    std::ofstream(bin + "/stvor-cli")
        << "#!/bin/sh\nexec " << (emulator ? emulator : "") << " '" << CliPath() << "' \"$@\"\n";
    // A newly written file has no execute permission, and the shell could not exec it without
    // this.
    std::filesystem::permissions(bin + "/stvor-cli", std::filesystem::perms::owner_all);
    // Spliced unquoted into the shell line, so "--csv spacing" arrives as two arguments; both ways
    // of reading a batch are covered.
    for (const char* args : {"spacing", "--csv spacing"}) {
        SCOPED_TRACE(args);
        const ProcessResult result =
            RunProgram("sh", {"-c", "exec '" + bin + "/stvor-cli' " + args + " < '" + bin + "'"});
        EXPECT_EQ(result.exitCode, 1);
        // An exact match: unlike a usage error, a failed read brings no usage text after the
        // message.
        EXPECT_EQ(result.err, "stvor-cli: cannot read the input: Is a directory\n");
    }
    std::filesystem::remove_all(bin);
}

TEST(CliOutput, AFullDiskIsNoSuccess) {
    ProcessOptions single;
    // Linux opens this device normally but fails each write with "no space left". A program that
    // buffers its output may meet the failure only when it flushes, so success must not be
    // reported before that.
    single.stdoutPath = "/dev/full";
    const ProcessResult alone = RunCli({"read", "1"}, single);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err, "stvor-cli: cannot write the output: No space left on device\n");

    // The copy keeps the full device as output and adds one valid case as input, so there is a
    // result to write.
    ProcessOptions batch = single;
    batch.input = "30\t3\t100\n";
    const ProcessResult lines = RunCli({"spacing"}, batch);
    EXPECT_EQ(lines.exitCode, 1);
    EXPECT_EQ(lines.err, "stvor-cli: cannot write the output: No space left on device\n");

    ProcessOptions help = single;
    EXPECT_EQ(RunCli({"--help"}, help).exitCode, 1);
    EXPECT_EQ(RunCli({"--version"}, help).exitCode, 1);

    // Copied from batch, not single: the table needs the input line as well as the full device.
    ProcessOptions table = batch;
    const ProcessResult csv = RunCli({"--csv", "spacing"}, table);
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.err, "stvor-cli: cannot write the output: No space left on device\n");
}

// The man page's text with the few roff escapes it uses written out.
std::string Unescaped(std::string line) {
    const struct {
        std::string_view escape, text;
    } escapes[] = {{"\\-", "-"}, {"\\(aq", "'"}, {"\\(ha", "^"}, {"\\e", "\\"}};
    // The order matters: \e comes last because it yields a backslash. Were it first, the page's
    // \e- would become \- and then a plain hyphen, losing the backslash.
    for (const auto& e : escapes) {
        // Searches from the start after each replacement; every replacement is shorter than its
        // escape, so the loop ends.
        for (std::size_t at; (at = line.find(e.escape)) != std::string::npos;)
            line.replace(at, e.escape.size(), e.text);
    }
    return line;
}

// --help and the man page say the same: the man page's examples are the
// help's, its formulas are the help's, and each example gives what it shows.
TEST(CliHelp, AgreesWithTheManPage) {
    std::ifstream page(STVOR_SOURCE_DIR "/packaging/stvor-cli.1.in");
    ASSERT_TRUE(page);
    std::stringstream whole;
    whole << page.rdbuf();
    const std::string help = RunCli({"--help"}).out;
    for (const char* formula :
         {"D^2 / (p * (3.44 / a) - D)", "((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44"}) {
        EXPECT_NE(help.find(formula), std::string::npos) << formula;
        // The page may write a hyphen as \- and a caret as \(ha, so it is unescaped before the
        // search; the help is searched as printed.
        EXPECT_NE(Unescaped(whole.str()).find(formula), std::string::npos) << formula;
    }

    struct Example {
        // The command lacks its "$ " prompt; the output stays empty when the page shows none.
        std::string command, output;
    };
    std::vector<Example> examples;
    std::istringstream lines(whole.str());
    bool inExamples = false;
    for (std::string line; std::getline(lines, line);) {
        // Each section heading sets this anew, so the next .SH after EXAMPLES ends the collecting.
        if (line.starts_with(".SH")) inExamples = line == ".SH EXAMPLES";
        // Tested before unescaping, so that only real roff requests are skipped.
        if (!inExamples || line.starts_with(".")) continue;
        line = Unescaped(line);
        if (line.starts_with("$ ")) {
            examples.push_back({line.substr(2), ""});
        } else if (!examples.empty()) {
            // Any plain line after a command counts as its output, so prose between examples would
            // be taken for output too. getline drops the line end, which is put back here.
            examples.back().output += line + "\n";
        }
    }
    // Without this, a page whose examples were not recognised would pass, as the loop below would
    // have nothing to check.
    ASSERT_GE(examples.size(), 8u);
    const std::string bin = ::testing::TempDir() + "stvor-cli-man-examples";
    std::filesystem::create_directories(bin);
    const char* emulator = std::getenv("STVOR_CLI_EMULATOR");
    std::ofstream(bin + "/stvor-cli")
        << "#!/bin/sh\nexec " << (emulator ? emulator : "") << " '" << CliPath() << "' \"$@\"\n";
    std::filesystem::permissions(bin + "/stvor-cli", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    for (const Example& example : examples) {
        SCOPED_TRACE(example.command);
        EXPECT_NE(help.find("  " + example.command), std::string::npos) << "not in --help";
        // An example without shown output is looked up in the help but not run.
        if (example.output.empty()) continue;
        ProcessOptions options;
        // The wrapper's directory comes first, so the examples' plain "stvor-cli" finds the
        // program under test, while other tools are still found.
        options.env = {"PATH=" + bin + ":" + (path ? path : "/usr/bin:/bin")};
        // The exec line joins standard error to standard output for the whole command, as a reader
        // sees them on a terminal, so examples may show error messages.
        ProcessResult result = RunProgram("sh", {"-c", "exec 2>&1\n" + example.command}, options);
        // Lets a program that ends its lines with CR LF match the page, which is compared with LF
        // alone.
        std::erase(result.out, '\r');
        EXPECT_EQ(result.out, example.output);
    }
    std::filesystem::remove_all(bin);
}

} // namespace
} // namespace stvor::cli_test
