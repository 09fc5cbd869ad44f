// Batch mode: cases from standard input, one output line per input line.
#include "CliProcess.h"
#include <gtest/gtest.h>

namespace stvor::cli_test {
namespace {

struct BatchCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int exitCode;
};

void ExpectBatches(const std::vector<BatchCase>& cases) {
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessOptions options;
        options.input = c.input;
        // Faults of a line go to stdout as error lines; stderr stays empty.
        EXPECT_TRUE(Produced(RunCli(c.args, options), c.out, "", c.exitCode));
    }
}

TEST(CliBatch, RunsEveryCommandOneCasePerLine) {
    ExpectBatches({
        {"spacing", {"spacing"}, "30\t3\t100\n40\t3\t100\n", "10.6\n21.4\n", 0},
        {"angle", {"angle"}, "50\t20\t30\t20\t10.6\n30\t10\t5\t15\t1.5\n", "0.2\n6.8\n", 0},
        {"read", {"read"}, "1\n-5\n", "3FFF8000000000000000\nC001A000000000000000\n", 0},
        {"format", {"format"}, "3FFF8000000000000000\nBFFF8000000000000000\n", "1.0\n-1.0\n", 0},
    });
}

TEST(CliBatch, ReadsLineEndsAsDecided) {
    ExpectBatches({
        {"CR LF ends", {"spacing"}, "30\t3\t100\r\n40\t3\t100\r\n", "10.6\n21.4\n", 0},
        {"last line without newline", {"spacing"}, "30\t3\t100\n40\t3\t100", "10.6\n21.4\n", 0},
        {"last line without newline, CR kept off", {"read"}, "1\r", "3FFF8000000000000000\n", 0},
        // A shorter line after a longer one: its text ends where it ends,
        // whatever the longer line left behind it.
        {"short last line after a longer one",
         {"read"},
         "1.5\n5",
         "3FFFC000000000000000\n4001A000000000000000\n",
         0},
        {"empty input", {"spacing"}, "", "", 0},
        // Only one CR is a line end; a second belongs to the last operand.
        {"two CRs",
         {"spacing"},
         "30\t3\t100\r\r\n",
         "error: '100\\r' is not a valid floating point value.\n",
         1},
        // An empty line is no case, but keeps its place: output line N
        // answers input line N.
        {"empty line, read",
         {"read"},
         "1\n\n1\n",
         "3FFF8000000000000000\n\n3FFF8000000000000000\n",
         0},
        {"empty line, spacing", {"spacing"}, "\n\r\n30\t3\t100\n", "\n\n10.6\n", 0},
    });
}

TEST(CliBatch, TakesOperandsExactly) {
    ExpectBatches({
        {"blanks kept", {"read"}, " 7 \n", "4001E000000000000000\n", 0},
        {"blanks in a fault",
         {"spacing"},
         " 30 \t x \t100\n",
         "error: ' x ' is not a valid floating point value.\n",
         1},
        // For read the whole line is the text, a TAB in it included.
        {"read takes the whole line",
         {"read"},
         "1\t2\n",
         "error: '1\\t2' is not a valid floating point value.\n",
         1},
        {"empty operands between TABs",
         {"spacing"},
         "30\t\t100\n",
         "error: '' is not a valid floating point value.\n",
         1},
    });
}

TEST(CliBatch, SaysHowManyOperandsWereExpected) {
    ExpectBatches({
        {"spacing, too few",
         {"spacing"},
         "30\t3\n",
         "error: expected 3 operands (RANGE ANGLE DEVIATION) separated by TAB, got 2.\n",
         1},
        {"spacing, too many",
         {"spacing"},
         "30\t3\t100\t7\n",
         "error: expected 3 operands (RANGE ANGLE DEVIATION) separated by TAB, got 4; the extra: "
         "7.\n",
         1},
        {"angle, too few",
         {"angle"},
         "50\t20\t30\t20\n",
         "error: expected 5 operands (REAR EYE DISTANCE FRONT SPACING) separated by TAB, got 4.\n",
         1},
        {"format, two operands",
         {"format"},
         "3FFF8000000000000000\t3FFF8000000000000000\n",
         "error: expected 1 operand (HEX20) separated by TAB, got 2; the extra: "
         "3FFF8000000000000000.\n",
         1},
    });
}

TEST(CliBatch, AFaultyLineLeavesTheOthersAlone) {
    ExpectBatches({
        {"mixed spacing",
         {"spacing"},
         "30\t3\t100\nabc\t3\t100\n30\t0\t100\n0\t3\t0\n1e4000\t3\t100\n40\t3\t100\n",
         "10.6\n"
         "error: 'abc' is not a valid floating point value.\n"
         "error: Floating point division by zero.\n"
         "error: Invalid floating point operation.\n"
         "error: Floating point overflow.\n"
         "21.4\n",
         1},
        {"mixed format",
         {"format"},
         "3FFF8000000000000000\nxyz\n3FFF8000000000000000\n",
         "1.0\nerror: 'xyz' is not 20 hexadecimal digits.\n1.0\n",
         1},
        {"mixed angle",
         {"angle"},
         "50\t20\t0\t25\t10.6\n50\t20\t30\t20\t10.6\n",
         "error: Floating point division by zero.\n0.2\n",
         1},
    });
}

TEST(CliBatch, GivesTheSameBitsAfterAFaultAsInARunOfItsOwn) {
    // 3e31 is read in rounded steps (one unit in the last place below the
    // nearest value), so it shows any left-over state of a previous fault.
    const std::vector<std::string> texts = {"3e31", "0.1", "1e-4940", "123456789.123456789"};
    std::string input;
    std::string expected;
    for (const std::string& text : texts) {
        const ProcessResult alone = RunCli({"read", text});
        ASSERT_EQ(alone.exitCode, 0) << text;
        input += "1e4933\n" + text + "\n"; // an overflowing text before each
        expected += "error: '1e4933' is not a valid floating point value.\n" + alone.out;
    }
    ProcessOptions options;
    options.input = input;
    EXPECT_TRUE(Produced(RunCli({"read"}, options), expected, "", 1));
}

TEST(CliBatch, AnswersEveryLineOfALargeBatch) {
    // Enough lines to fill every pipe buffer several times over.
    constexpr int kLines = 200000;
    std::string input;
    std::string expected;
    for (int i = 0; i < kLines; ++i) {
        if (i % 1000 == 999) {
            input += "30\t0\t100\n";
            expected += "error: Floating point division by zero.\n";
        } else {
            input += i % 2 ? "30\t3\t100\n" : "40\t3\t100\r\n";
            expected += i % 2 ? "10.6\n" : "21.4\n";
        }
    }
    ProcessOptions options;
    options.input = input;
    const ProcessResult result = RunCli({"spacing"}, options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out == expected)
        << "output of " << result.out.size() << " bytes, want " << expected.size();
}

// A large batch is answered in pieces side by side: each line still gets its
// own answer in its place, and the first line that is not UTF-8 is named by
// its number, however far into the input and into a piece it is.
TEST(CliBatch, ALargeBatchInPiecesKeepsItsOrderAndLineNumbers) {
    constexpr std::size_t kLines = 300000;
    constexpr std::size_t kNotUtf8 = 254321;
    // Each range's answer as one case of operands gives it.
    std::vector<std::string> answers(61);
    for (std::size_t range = 1; range <= 60; ++range)
        answers[range] = RunCli({"spacing", std::to_string(range), "3", "100"}).out;
    std::string input;
    std::string expected;
    for (std::size_t i = 1; i <= kLines; ++i) {
        const std::size_t range = 1 + i % 60;
        if (i == kNotUtf8) {
            input += std::to_string(range) + "\xFF\t3\t100\n";
            expected += "error: '" + std::to_string(range) +
                        "\\xFF' is not a valid floating point value.\n";
        } else {
            input += std::to_string(range) + "\t3\t100\n";
            expected += answers[range];
        }
    }
    ProcessOptions options;
    options.input = input;
    const ProcessResult result = RunCli({"spacing"}, options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "stvor-cli: the input is not UTF-8 (line " + std::to_string(kNotUtf8) +
                              " first): the bytes that are not were written as \\xHH; a table "
                              "saved as CSV by a Russian Excel is read with --encoding "
                              "windows-1251\n");
    EXPECT_TRUE(result.out == expected)
        << "output of " << result.out.size() << " bytes, want " << expected.size();
}

} // namespace
} // namespace stvor::cli_test
