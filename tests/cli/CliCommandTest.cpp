// One case per run, from the operands: the results and faults of each command
// as the window would show them, with stdout, stderr and exit code exact.
#include "CliProcess.h"
#include <gtest/gtest.h>

namespace stvor::cli_test {
namespace {

struct SingleCase {
    std::vector<std::string> args;
    std::string out; // stdout, newline included
    std::string err; // stderr, newline included
    int exitCode;
};

void ExpectCases(const std::vector<SingleCase>& cases) {
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(DescribedCommand(c.args));
        EXPECT_TRUE(Produced(RunCli(c.args), c.out, c.err, c.exitCode));
    }
}

TEST(CliSpacing, GivesTheWorkedResults) {
    ExpectCases({
        {{"spacing", "30", "3", "100"}, "10.6\n", "", 0}, // the texts at start
        {{"spacing", "40", "3", "100"}, "21.4\n", "", 0},
        {{"spacing", "10", "2", "50"}, "1.3\n", "", 0},
        {{"spacing", "0", "3", "100"}, "0.0\n", "", 0},
    });
}

TEST(CliSpacing, ReportsFaultsOnStderrWithAFullStop) {
    ExpectCases({
        {{"spacing", "abc", "3", "100"},
         "",
         "stvor-cli: 'abc' is not a valid floating point value.\n",
         1},
        {{"spacing", "30", "0", "100"}, "", "stvor-cli: Floating point division by zero.\n", 1},
        // The angle divides before the deviation is read.
        {{"spacing", "30", "0", "xyz"}, "", "stvor-cli: Floating point division by zero.\n", 1},
        {{"spacing", "30", "3", "xyz"},
         "",
         "stvor-cli: 'xyz' is not a valid floating point value.\n",
         1},
        {{"spacing", "0", "3", "0"}, "", "stvor-cli: Invalid floating point operation.\n", 1},
        {{"spacing", "1e4000", "3", "100"}, "", "stvor-cli: Floating point overflow.\n", 1},
        // An empty operand is an empty field, not a missing one.
        {{"spacing", "", "3", "100"},
         "",
         "stvor-cli: '' is not a valid floating point value.\n",
         1},
    });
}

TEST(CliAngle, GivesTheWorkedResults) {
    // Operands in the order REAR EYE DISTANCE FRONT SPACING.
    ExpectCases({
        {{"angle", "50", "20", "30", "20", "10.6"}, "0.2\n", "", 0},
        {{"angle", "30", "10", "5", "15", "1.5"}, "6.8\n", "", 0},
        {{"angle", "50", "5", "2", "20", "1"}, "25.6\n", "", 0},
        {{"angle", "50", "20", "30", "20", "0"}, "3.4\n", "", 0},
        {{"angle", "20", "20", "5", "20", "1"}, "-0.2\n", "", 0},
    });
}

TEST(CliAngle, MeetsTheFieldsInTheCalculationsOrder) {
    ExpectCases({
        // The spacing field's text at start is no number.
        {{"angle", "50", "20", "30", "20", "Edit8"},
         "",
         "stvor-cli: 'Edit8' is not a valid floating point value.\n",
         1},
        // The spacing (5th operand) is read before the front mark (4th).
        {{"angle", "50", "20", "30", "front", "spacing"},
         "",
         "stvor-cli: 'spacing' is not a valid floating point value.\n",
         1},
        {{"angle", "50", "20", "30", "front", "10.6"},
         "",
         "stvor-cli: 'front' is not a valid floating point value.\n",
         1},
        // Distance 0: the front mark is read before the division meets it.
        {{"angle", "50", "20", "0", "25", "10.6"},
         "",
         "stvor-cli: Floating point division by zero.\n",
         1},
        {{"angle", "50", "20", "0", "20", "10.6"},
         "",
         "stvor-cli: Invalid floating point operation.\n",
         1},
        {{"angle", "50", "20", "0", "x", "10.6"},
         "",
         "stvor-cli: 'x' is not a valid floating point value.\n",
         1},
    });
}

TEST(CliRead, WritesTheBitsAsTwentyHexDigits) {
    ExpectCases({
        {{"read", "1"}, "3FFF8000000000000000\n", "", 0},
        {{"read", "-5"}, "C001A000000000000000\n", "", 0},
        {{"read", "1.5"}, "3FFFC000000000000000\n", "", 0},
        {{"read", "-0"}, "80000000000000000000\n", "", 0},
        {{"read", "0.1"}, "3FFBCCCCCCCCCCCCCCCD\n", "", 0},
        {{"read", "3.44"}, "4000DC28F5C28F5C28F6\n", "", 0},
        {{"read", "0.063"}, "3FFB810624DD2F1A9FBE\n", "", 0},
    });
}

TEST(CliRead, TakesTheOperandExactlyBlanksIncluded) {
    ExpectCases({
        {{"read", " 7 "}, "4001E000000000000000\n", "", 0},
        {{"read", " x "}, "", "stvor-cli: ' x ' is not a valid floating point value.\n", 1},
        {{"read", "- 7"}, "", "stvor-cli: '- 7' is not a valid floating point value.\n", 1},
        {{"read", "\t7"}, "", "stvor-cli: '\\t7' is not a valid floating point value.\n", 1},
        {{"read", ""}, "", "stvor-cli: '' is not a valid floating point value.\n", 1},
        {{"read", "1e4933"}, "", "stvor-cli: '1e4933' is not a valid floating point value.\n", 1},
        // After the command every argument is an operand, options too.
        // After "--" a text that looks like an option is a field's text.
        {{"read", "--", "--help"},
         "",
         "stvor-cli: '--help' is not a valid floating point value.\n",
         1},
    });
}

TEST(CliFormat, WritesTheResultTextOfTheBits) {
    ExpectCases({
        {{"format", "3FFF8000000000000000"}, "1.0\n", "", 0},
        {{"format", "3fff8000000000000000"}, "1.0\n", "", 0}, // either case
        {{"format", "BFFF8000000000000000"}, "-1.0\n", "", 0},
        {{"format", "00000000000000000000"}, "0.0\n", "", 0},
        {{"format", "80000000000000000001"}, "0.0\n", "", 0},              // a negative denormal
        {{"format", "7FFEFFFFFFFFFFFFFFFF"}, "1.189731495E4932\n", "", 0}, // largest finite
        {{"format", "7FFF8000000000000000"}, "INF\n", "", 0},
        {{"format", "FFFF8000000000000000"}, "-INF\n", "", 0},
        {{"format", "7FFFC000000000000000"}, "NAN\n", "", 0},
    });
}

TEST(CliFormat, RejectsAnythingButTwentyHexDigitsAsUsageError) {
    const std::vector<std::string> bad = {
        "",
        "3FFF800000000000000",   // 19 digits
        "3FFF80000000000000000", // 21 digits
        "3FFF80000000000000G0",
        " 3FFF8000000000000000",
        "3FFF8000000000000000 ",
        "0x3FFF80000000000000",
    };
    for (const std::string& operand : bad) {
        SCOPED_TRACE("format \"" + operand + "\"");
        const ProcessResult result = RunCli({"format", operand});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("'" + operand + "' is not 20 hexadecimal digits"),
                  std::string::npos)
            << Escaped(result.err);
        EXPECT_NE(result.err.find("Usage: stvor-cli [--decimal-mark C] [--digits N|all] [--csv "
                                  "[--delimiter C]] format HEX20"),
                  std::string::npos)
            << Escaped(result.err);
    }
}

TEST(CliReadAndFormat, ReadBitsFormatLikeTheWorkedTable) {
    // From text to bits and back through two runs: the bits that read writes
    // are the ones format takes.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"12", "12.0"},
        {"0.35", "0.4"},
        {"-0.04", "0.0"},
        {"-123.45", "-123.5"},
        {"999999999.95", "1000000000.0"},
        {"9999999999.5", "1E10"},
        {"12345678901", "1.23456789E10"},
        {"1e-5", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ProcessResult bits = RunCli({"read", c.text});
        ASSERT_EQ(bits.exitCode, 0) << Escaped(bits.err);
        ASSERT_EQ(bits.out.size(), 21u) << Escaped(bits.out);
        EXPECT_TRUE(Produced(RunCli({"format", bits.out.substr(0, 20)}),
                             std::string(c.shown) + "\n", "", 0));
    }
}

} // namespace
} // namespace stvor::cli_test
