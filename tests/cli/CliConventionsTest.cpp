// What scripts and spreadsheets take for granted: decimal marks that cannot
// make a wrong number, GNU's ways with options, messages a terminal shows
// as they are, tables with a chosen number of digits.
#include "CliProcess.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <stdexcept>

namespace stvor::cli_test {
namespace {

struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int exitCode;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(DescribedCommand(c.args));
        ProcessOptions options;
        options.input = c.input;
        EXPECT_TRUE(Produced(RunCli(c.args, options), c.out, c.err, c.exitCode));
    }
}

TEST(CliMarkRule, RefusesMarksThatWouldMakeAWrongNumber) {
    const struct {
        std::string mark;
        std::string shown; // in the message
        const char* reason;
    } cases[] = {
        {"0", "0", "a digit"},
        {"7", "7", "a digit"},
        {"\xD9\xA3", "\xD9\xA3", "a digit"},                 // U+0663, Arabic-Indic three
        {"\xF0\x9D\x9F\x98", "\xF0\x9D\x9F\x98", "a digit"}, // U+1D7D8, double-struck zero
        {"+", "+", "a sign"},
        {"-", "-", "a sign"},
        {"\xE2\x88\x92", "\xE2\x88\x92", "a sign"}, // U+2212, the minus sign
        {"e", "e", "the exponent letter"},
        {"E", "E", "the exponent letter"},
        {" ", " ", "a blank or separator"},
        {"\xC2\xA0", "\xC2\xA0", "a blank or separator"},         // no-break space
        {"\xE3\x80\x80", "\xE3\x80\x80", "a blank or separator"}, // ideographic space
        {"\xE2\x80\xA8", "\xE2\x80\xA8", "a blank or separator"}, // line separator
        {"\xE2\x80\xA9", "\xE2\x80\xA9", "a blank or separator"}, // paragraph separator
        {"\t", "\\t", "a control character"},
        {"\x7F", "\\x7F", "a control character"},
        {"\xC2\x85", "\\u0085", "a control character"},               // a C1 control, NEL
        {"\xE2\x80\x8B", "\\u200B", "an invisible format character"}, // zero width space
        {"\xEF\xBB\xBF", "\\uFEFF", "an invisible format character"}, // byte-order mark
        {"\xC2\xAD", "\\u00AD", "an invisible format character"},     // soft hyphen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Escaped(c.mark));
        const ProcessResult result =
            RunCli({"--decimal-mark", c.mark, "spacing", "30", "3", "100"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("stvor-cli: --decimal-mark cannot be '" + c.shown + "': it is " +
                                       c.reason + "\n",
                                   0),
                  0u)
            << Escaped(result.err);
    }
}

TEST(CliMarkRule, TakesEveryOtherCharacter) {
    ExpectCases({
        {{"--decimal-mark", ",", "spacing", "30", "3", "100"}, "", "10,6\n", "", 0},
        {{"--decimal-mark", "\xC2\xB7", "spacing", "30", "3", "100"},
         "",
         "10\xC2\xB7"
         "6\n",
         "",
         0},
        {{"--decimal-mark", "\xD9\xAB", "spacing", "30", "3", "100"},
         "",
         "10\xD9\xAB"
         "6\n",
         "",
         0},
        {{"--decimal-mark", "'", "spacing", "30", "3", "100"}, "", "10'6\n", "", 0},
        {{"--decimal-mark", "a", "spacing", "30", "3", "100"}, "", "10a6\n", "", 0},
        // The delimiter is refused only where lines are split at it.
        {{"--decimal-mark", ";", "spacing", "30", "3", "100"}, "", "10;6\n", "", 0},
        {{"--csv", "--delimiter", ";", "--decimal-mark", ";", "spacing"},
         "30;3;\"1;5\"\n",
         "range;angle;deviation;result;status\r\n30;3;\"1;5\";\"-31;8\";ok\r\n",
         "",
         0},
    });
}

TEST(CliGnuConventions, OptionsAnywhereAndOperandsThatLookLikeOptions) {
    ExpectCases({
        {{"--", "spacing", "30", "3", "100"}, "", "10.6\n", "", 0},
        {{"spacing", "30", "3", "100", "--digits", "2"}, "", "10.63\n", "", 0},
        {{"spacing", "30", "--digits=2", "3", "100"}, "", "10.63\n", "", 0},
        {{"spacing", "--deci", ",", "30", "3", "100"}, "", "10,6\n", "", 0},
        {{"--dig=all", "spacing", "30", "3", "100"}, "", "10.6299212598425197\n", "", 0},
        // A minus sign and a digit or the mark: an operand, never an option.
        {{"spacing", "-30", "3", "100"}, "", "6.2\n", "", 0},
        {{"read", "-.5"}, "", "BFFE8000000000000000\n", "", 0},
        {{"--decimal-mark", ",", "read", "-,5"}, "", "BFFE8000000000000000\n", "", 0},
        {{"read", "-"}, "", "", "stvor-cli: '-' is not a valid floating point value.\n", 1},
        // After "--" everything is an operand, however it looks.
        {{"read", "--", "--csv"},
         "",
         "",
         "stvor-cli: '--csv' is not a valid floating point value.\n",
         1},
        {{"spacing", "--", "30", "3", "-x"},
         "",
         "",
         "stvor-cli: '-x' is not a valid floating point value.\n",
         1},
        // Options after the command apply to a batch too.
        {{"spacing", "--csv"},
         "30,3,100\n",
         "range,angle,deviation,result,status\r\n30,3,100,10.6,ok\r\n",
         "",
         0},
    });
}

TEST(CliGnuConventions, PerCommandUsageNamesEveryOption) {
    const ProcessResult spacing = RunCli({"spacing", "1"});
    EXPECT_EQ(spacing.exitCode, 2);
    EXPECT_NE(spacing.err.find("Usage: stvor-cli [--decimal-mark C] [--digits N|all] [--csv "
                               "[--delimiter C]] spacing RANGE ANGLE DEVIATION\n"),
              std::string::npos)
        << Escaped(spacing.err);
    EXPECT_NE(spacing.err.find("stvor-cli [--decimal-mark C] [--digits N|all] [--csv] [--header] "
                               "[--delimiter C] [--columns LIST] [--encoding E] spacing    (batch"),
              std::string::npos)
        << Escaped(spacing.err);
    // read writes bits, which no --digits changes.
    const ProcessResult read = RunCli({"read", "1", "2"});
    EXPECT_NE(
        read.err.find("Usage: stvor-cli [--decimal-mark C] [--csv [--delimiter C]] read TEXT"),
        std::string::npos)
        << Escaped(read.err);
}

TEST(CliMessages, ControlAndFormatCharactersAreEscaped) {
    const std::string tail = "' is not a valid floating point value.";
    ExpectCases({
        {{"read", "1\r5"}, "", "", "stvor-cli: '1\\r5" + tail + "\n", 1},
        {{"read", "1\n5"}, "", "", "stvor-cli: '1\\n5" + tail + "\n", 1},
        {{"read", "\x1B[2J1"}, "", "", "stvor-cli: '\\x1B[2J1" + tail + "\n", 1},
        {{"read", "1\x7F"}, "", "", "stvor-cli: '1\\x7F" + tail + "\n", 1},
        {{"read", "1\xC2\x9B"
                  "5"},
         "",
         "",
         "stvor-cli: '1\\u009B5" + tail + "\n",
         1},
        {{"read", "1\xE2\x80\x8B"
                  "5"},
         "",
         "",
         "stvor-cli: '1\\u200B5" + tail + "\n",
         1},
        {{"read", "\xEF\xBB\xBF"
                  "1"},
         "",
         "",
         "stvor-cli: '\\uFEFF1" + tail + "\n",
         1},
        {{"read", "1\xFF"}, "", "", "stvor-cli: '1\\xFF" + tail + "\n", 1},
        // Letters of any script, signs and blanks stay as typed.
        {{"read", " 1,5 \xD0\xBA\xD0\xBC"},
         "",
         "",
         "stvor-cli: ' 1,5 \xD0\xBA\xD0\xBC" + tail + "\n",
         1},
        // In a batch line and a CSV record alike.
        {{"read"}, "1\x01\r\n", "error: '1\\x01" + tail + "\n", "", 1},
        {{"spacing"},
         "30\t3\t1\x1B"
         "00\n",
         "error: '1\\x1B00" + tail + "\n",
         "",
         1},
        {{"--csv", "read"},
         "\"1\r\n2\"\n",
         "text,result,status\r\n\"1\r\n2\",,'1\\r\\n2" + tail + "\r\n",
         "",
         1},
    });
}

TEST(CliBatchInput, ByteOrderMarkHeaderAndDelimiter) {
    ExpectCases({
        {{"spacing"},
         "\xEF\xBB\xBF"
         "30\t3\t100\r\n",
         "10.6\n",
         "",
         0},
        {{"read"},
         "\xEF\xBB\xBF"
         "1\n",
         "3FFF8000000000000000\n",
         "",
         0},
        // Only at the very start: elsewhere it is a character of the text.
        {{"read"},
         "1\n\xEF\xBB\xBF"
         "1\n",
         "3FFF8000000000000000\nerror: '\\uFEFF1' is not a valid floating point value.\n",
         "",
         1},
        {{"--delimiter", ";", "--decimal-mark", ",", "spacing"},
         "30;3;100\n10,5;2,5;50\n",
         "10,6\n1,9\n",
         "",
         0},
        {{"--delimiter=,", "spacing"}, "30,3,100\n", "10.6\n", "", 0},
        {{"--delimiter", ";", "spacing"},
         "30;3\n",
         "error: expected 3 operands (RANGE ANGLE DEVIATION) separated by ';', got 2.\n",
         "",
         1},
        // The header's line is answered by the name of the result.
        {{"--header", "spacing"}, "range\tangle\tdeviation\n30\t3\t100\n", "result\n10.6\n", "", 0},
        {{"--header", "spacing"},
         "deviation\tx\trange\tangle\n100\t?\t30\t3\n",
         "result\n10.6\n",
         "",
         0},
        {{"--header", "spacing"},
         "D\talpha\tp\n30\t3\t100\n",
         "result\n10.6\n",
         "stvor-cli: the header names no operand of spacing: its first 3 columns are taken as "
         "range, angle, deviation (--columns chooses others)\n",
         0},
    });
}

TEST(CliDigits, ChosenNumberOfDigits) {
    ExpectCases({
        {{"--digits", "1", "spacing", "30", "3", "100"}, "", "10.6\n", "", 0},
        {{"--digits", "3", "spacing", "30", "3", "100"}, "", "10.630\n", "", 0},
        {{"--digits", "16", "spacing", "30", "3", "100"}, "", "10.6299212598425197\n", "", 0},
        // Eighteen digits are all there are: no more decimals than fit them.
        {{"--digits", "18", "spacing", "30", "3", "100"}, "", "10.6299212598425197\n", "", 0},
        {{"--digits", "3", "spacing", "1", "3", "5"}, "", "0.211\n", "", 0},
        {{"--digits", "18", "spacing", "1", "3", "5"}, "", "0.211267605633802817\n", "", 0},
        {{"--digits", "2", "--decimal-mark", ",", "spacing", "30", "3", "100"},
         "",
         "10,63\n",
         "",
         0},
        {{"--digits", "2", "spacing"},
         "30\t3\t100\n30\t0\t100\n",
         "10.63\nerror: Floating point division by zero.\n",
         "",
         1},
        {{"--digits", "2", "--csv", "spacing", "30", "3", "100"},
         "",
         "range,angle,deviation,result,status\r\n30,3,100,10.63,ok\r\n",
         "",
         0},
        // read writes bits, whatever the digits.
        {{"--digits", "2", "read", "1"}, "", "3FFF8000000000000000\n", "", 0},
        {{"--digits", "3", "format", "7FFF8000000000000000"}, "", "INF\n", "", 0},
        {{"--digits", "3", "format", "00000000000000000000"}, "", "0.000\n", "", 0},
    });
}

// From a text to its bits, then to the text with N digits: the rounding on
// the eighteen digits, the zero without sign, the way to the exponent form.
TEST(CliDigits, RoundsHalfAwayFromZeroOnTheEighteenDigits) {
    const struct {
        const char* text;
        const char* digits;
        const char* shown;
    } cases[] = {
        {"0.35", "1", "0.4"}, // the nearest Real80 lies below 0.35
        {"0.125", "2", "0.13"},
        {"-0.125", "2", "-0.13"},
        {"-0.04", "1", "0.0"},
        {"-0.04", "2", "-0.04"},
        {"1e-5", "3", "0.000"},
        {"1e-5", "5", "0.00001"},
        {"9.96", "1", "10.0"},
        {"12", "4", "12.0000"},
        {"999999999.96", "1", "1000000000.0"},
        {"9999999999.5", "1", "9999999999.5"},
        {"9999999999.5", "9", "9999999999.50000000"}, // 18 digits, no more
        {"9999999999.96", "1", "1E10"},
        {"12345678901", "3", "1.23E10"},
        {"12345678901", "1", "1E10"},
        {"-12355678901", "4", "-1.236E10"},
        {"1e20", "4", "1.000E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " --digits " + c.digits);
        const ProcessResult bits = RunCli({"read", c.text});
        ASSERT_EQ(bits.exitCode, 0) << Escaped(bits.err);
        EXPECT_TRUE(Produced(RunCli({"--digits", c.digits, "format", bits.out.substr(0, 20)}),
                             std::string(c.shown) + "\n", "", 0));
    }
}

// --digits N against a rounding nobody here wrote: Python's decimal module,
// half away from zero, applied to the eighteen digits of --digits all, for
// random values from 10^-6 to 10^12 and every N.
TEST(CliDigits, AgreesWithDecimalRoundingOfTheEighteenDigits) {
    std::mt19937_64 random(18);
    std::string hex;
    for (int i = 0; i < 1500; ++i) {
        const auto sign = static_cast<unsigned>(random() & 1) << 15;
        const auto exponent = static_cast<unsigned>(16383 - 20 + static_cast<int>(random() % 61));
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        char line[32];
        std::snprintf(line, sizeof line, "%04X%016llX\n", sign | exponent,
                      static_cast<unsigned long long>(significand));
        hex += line;
    }
    ProcessOptions options;
    options.input = hex;
    const ProcessResult all = RunCli({"--digits", "all", "format"}, options);
    ASSERT_EQ(all.exitCode, 0) << Escaped(all.err);
    std::string rows; // all digits, N, what --digits N gave
    for (int n = 1; n <= 18; ++n) {
        const ProcessResult shown = RunCli({"--digits", std::to_string(n), "format"}, options);
        ASSERT_EQ(shown.exitCode, 0) << Escaped(shown.err);
        std::istringstream a(all.out), b(shown.out);
        for (std::string x, y; std::getline(a, x) && std::getline(b, y);)
            rows += x + "\t" + std::to_string(n) + "\t" + y + "\n";
    }
    ProcessOptions reference;
    reference.input = rows;
    ProcessResult checked;
    try {
        checked = RunProgram("python3", {"-c", R"(
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext
getcontext().prec = 60
def fixed(d, n):
    def digits_before(q):
        return len(str(int(abs(q)))) if abs(q) >= 1 else 0
    dec = min(n, 18 - digits_before(d))
    q = d.quantize(Decimal(1).scaleb(-dec), rounding=ROUND_HALF_UP)
    if digits_before(q) + dec > 18:
        dec = 18 - digits_before(q)
        q = q.quantize(Decimal(1).scaleb(-dec), rounding=ROUND_HALF_UP)
    return q
for row in sys.stdin:
    text, n, got = row.rstrip('\n').split('\t')
    n = int(n)
    d = Decimal(text)
    q = fixed(d, n)
    if abs(q) >= 10 ** 10:
        adj = d.adjusted()
        m = abs(d).scaleb(-adj).quantize(Decimal(1).scaleb(-(n - 1)), rounding=ROUND_HALF_UP)
        if m >= 10:
            adj += 1
            m = (m / 10).quantize(Decimal(1).scaleb(-(n - 1)), rounding=ROUND_HALF_UP)
        want = ('-' if d < 0 else '') + format(m, 'f') + 'E' + str(adj)
    else:
        want = format(q, 'f')
        if q == 0:
            want = want.lstrip('-')
    if want != got:
        print(text, n, 'want', want, 'got', got)
)"},
                             reference);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no python3 here";
    }
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(checked.out.substr(0, 2000), "");
}

// The table of Unicode ranges behind the mark rule and the escapes is made,
// not typed: made again from this machine's Unicode database it is the same,
// where that database is of the same version.
TEST(CliUnicodeRanges, TheCommittedTableIsWhatItsGeneratorMakes) {
    std::ifstream file(STVOR_SOURCE_DIR "/cli/UnicodeRanges.h");
    std::stringstream committed;
    committed << file.rdbuf();
    ProcessResult made;
    try {
        made = RunProgram("python3", {STVOR_SOURCE_DIR "/cli/tools/make-unicode-ranges.py"});
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no python3 here";
    }
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string firstLine = made.out.substr(0, made.out.find('\n'));
    if (committed.str().rfind(firstLine, 0) != 0) {
        GTEST_SKIP() << "another Unicode version here: " << firstLine;
    }
    EXPECT_EQ(made.out, committed.str());
}

// Under Node the operands are the bytes the shell passed, also when Node's
// own options stand before the script ("node -- stvor-cli.js ..."): a byte
// that is no UTF-8 reaches the message as itself, not as U+FFFD.
TEST(CliUnderNode, OptionsOfNodeBeforeTheScript) {
    const char* emulator = std::getenv("STVOR_CLI_EMULATOR");
    const std::string node = emulator ? emulator : "";
    if (!node.ends_with("node") && !node.ends_with("nodejs")) {
        GTEST_SKIP() << "stvor-cli does not run under Node here";
    }
    for (const std::vector<std::string>& before :
         {std::vector<std::string>{}, {"--"}, {"--stack-size=2000", "--"}}) {
        std::vector<std::string> args = before;
        args.insert(args.end(), {CliPath(), "--decimal-mark", "\xC2\xB7", "read", "1\xFF"});
        EXPECT_TRUE(Produced(RunProgram(node, args), "",
                             "stvor-cli: '1\\xFF' is not a valid floating point value.\n", 1))
            << DescribedCommand(args);
        args = before;
        args.insert(args.end(),
                    {CliPath(), "--decimal-mark", "\xC2\xB7", "spacing", "30", "3", "100"});
        EXPECT_TRUE(Produced(RunProgram(node, args),
                             "10\xC2\xB7"
                             "6\n",
                             "", 0))
            << DescribedCommand(args);
    }
}

} // namespace
} // namespace stvor::cli_test
