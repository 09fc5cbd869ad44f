// Runs stvor-cli (or another program) as a real process, with its standard
// input fed and its standard output and error captured.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace stvor::cli_test {

struct ProcessResult {
    std::string out;
    std::string err;
    int exitCode = -1; // -1 when the process did not exit normally (a signal)
};

struct ProcessOptions {
    std::string input; // all of standard input; closed after it
    // "NAME=value" entries on top of the test's own environment, from which
    // every locale setting is removed and LC_ALL=C put in, so a run never
    // depends on the locale of whoever runs the tests.
    std::vector<std::string> env;
    // When set, standard output goes to this file rather than to `out`.
    std::string stdoutPath;
    // When set, standard input is this file (or directory) rather than
    // `input`; or, when not negative, this open descriptor (a terminal's).
    std::string stdinPath;
    int stdinFd = -1;
};

// The stvor-cli under test: the one built beside these tests, or the one the
// environment variable STVOR_CLI names (another build's, such as one for
// another processor).
const std::string& CliPath();

// Whether the stvor-cli under test is a big-endian program, so that what it
// reads in binary form (compiled locales) must be written for it that way.
bool CliIsBigEndian();

// The stvor-cli under test with `args` (without the program name), run
// through the program STVOR_CLI_EMULATOR names (such as qemu-user) when that
// is set.
ProcessResult RunCli(const std::vector<std::string>& args, const ProcessOptions& options = {});

// `program`, looked up in PATH, with `args` (without the program name).
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

// A printable form of arbitrary bytes, for failure messages.
std::string Escaped(const std::string& bytes);

// The command line of a run with `args`, each argument quoted and escaped,
// to name a case in a failure message.
std::string DescribedCommand(const std::vector<std::string>& args);

// Success when `result` has exactly this output, error output and exit code;
// otherwise says, with escapes, what differs.
::testing::AssertionResult Produced(const ProcessResult& result, const std::string& out,
                                    const std::string& err, int exitCode);

// One run of stvor-cli with all of its standard input, and all that it must
// give back.
struct CliCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int exitCode;
    std::string err = {};
};

// Runs each case and expects exactly its output, error output and exit code.
void ExpectCliCases(const std::vector<CliCase>& cases);

} // namespace stvor::cli_test
