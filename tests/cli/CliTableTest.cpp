// Tables for scripts: --csv, and --digits all for full precision.
#include "CliProcess.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace stvor::cli_test {
namespace {

// An array of char, so the tests wrap it in std::string before they add records to it: two arrays
// cannot be joined with +. The order is that of the operands on the command line, then the result
// and its status.
constexpr char kSpacingHeader[] = "range,angle,deviation,result,status\r\n";
// Goes to standard error while the exit code stays 0: taking the first columns is allowed, but the
// user is told which operand each one became.
constexpr char kNamesNone[] = "stvor-cli: the header names no operand of spacing: its first 3 "
                              "columns are taken as range, angle, deviation (--columns chooses "
                              "others)\n";
// The angle's own operand order, so 50,20,30,20,10.6 means a rear of 50, an eye of 20, a distance
// of 30, a front of 20 and a spacing of 10.6.
constexpr char kAngleHeader[] = "rear,eye,distance,front,spacing,result,status\r\n";

// With --csv the operands stand before the result, so a record can be understood without the input
// beside it. Records end in CR LF whatever ended the input's lines.
TEST(CliCsv, OneRecordPerRecordWithTheInputsEchoed) {
    // Empty input still gives a header, so a script always finds the columns. Operands on the
    // command line make a table of one record, options may follow them, and --delim is accepted as
    // a short form of --delimiter.
    ExpectCliCases({
        {"spacing",
         {"--csv", "spacing"},
         "30,3,100\n40,3,100\n",
         std::string(kSpacingHeader) + "30,3,100,10.6,ok\r\n40,3,100,21.4,ok\r\n",
         0},
        {"angle",
         {"--csv", "angle"},
         "50,20,30,20,10.6\n",
         std::string(kAngleHeader) + "50,20,30,20,10.6,0.2,ok\r\n",
         0},
        {"empty input: the header alone", {"--csv", "spacing"}, "", kSpacingHeader, 0},
        {"empty lines give no record",
         {"--csv", "spacing"},
         "\r\n30,3,100\n\n",
         std::string(kSpacingHeader) + "30,3,100,10.6,ok\r\n",
         0},
        {"last line without newline, CR LF input",
         {"--csv", "spacing"},
         "30,3,100\r\n40,3,100",
         std::string(kSpacingHeader) + "30,3,100,10.6,ok\r\n40,3,100,21.4,ok\r\n",
         0},
        {"a case given as operands",
         {"--csv", "spacing", "30", "3", "100"},
         "",
         std::string(kSpacingHeader) + "30,3,100,10.6,ok\r\n",
         0},
        {"options after the operands",
         {"spacing", "30", "3", "100", "--csv", "--delim", ";"},
         "",
         "range;angle;deviation;result;status\r\n30;3;100;10.6;ok\r\n",
         0},
    });
}

// A fault costs its own record and no other: the result is left empty, the message goes into the
// status column, the next record is computed as usual, and the exit code 1 tells that there was
// one.
TEST(CliCsv, FaultsTakeTheStatusColumnAndTheRestGoesOn) {
    // The two arithmetic faults differ. An angle of 0 divides 3.44 * 100 by zero, while range 0
    // with deviation 0 comes to 0 / 0, which is the invalid operation. Fields are quoted again
    // only where they need it: "3" comes back as a bare 3, but 3"0 keeps its quotes.
    ExpectCliCases({
        {"faults of the core",
         {"--csv", "spacing"},
         "30,3,100\nabc,3,100\n30,0,100\n0,3,0\n40,3,100\n",
         std::string(kSpacingHeader) + "30,3,100,10.6,ok\r\n" +
             "abc,3,100,,'abc' is not a valid floating point value.\r\n" +
             "30,0,100,,Floating point division by zero.\r\n" +
             "0,3,0,,Invalid floating point operation.\r\n" + "40,3,100,21.4,ok\r\n",
         1},
        // A record of the wrong size keeps the table rectangular: a short
        // one is padded, and the fields of a long one beyond the table are
        // named in its status. The message holds a comma and so is quoted.
        {"too few fields",
         {"--csv", "spacing"},
         "30,3\n",
         std::string(kSpacingHeader) +
             "30,3,,,\"expected 3 operands (RANGE ANGLE DEVIATION) in CSV fields separated by ',', "
             "got 2.\"\r\n",
         1},
        {"too many fields",
         {"--csv", "spacing"},
         "30,3,100,7\n",
         std::string(kSpacingHeader) + "30,3,100,,\"expected 3 operands (RANGE ANGLE DEVIATION) "
                                       "in CSV fields separated by ',', got 4; the extra: 7.\"\r\n",
         1},
        {"a faulted case given as operands",
         {"--csv", "spacing", "30", "0", "100"},
         "",
         std::string(kSpacingHeader) + "30,0,100,,Floating point division by zero.\r\n",
         1},
        // Quoted inputs: doubled quotes, the delimiter, a line end inside;
        // echoed quoted again, the message's line end escaped.
        {"quoted fields",
         {"--csv", "spacing"},
         "\"3\"\"0\",3,\"1,5\"\n\"3\n0\",\"3\",100\r\n",
         std::string(kSpacingHeader) +
             "\"3\"\"0\",3,\"1,5\",,\"'3\"\"0' is not a valid floating point value.\"\r\n" +
             "\"3\n0\",3,100,,'3\\n0' is not a valid floating point value.\r\n",
         1},
        // What is not RFC 4180 is read as meant: a quote inside a field.
        {"a stray quote",
         {"--csv", "read"},
         "1\"5\n",
         "text,result,status\r\n\"1\"\"5\",,\"'1\"\"5' is not a valid floating point value.\"\r\n",
         1},
    });
}

// With the comma as both decimal mark and CSV delimiter, quotes are what hold a number together. A
// semicolon as delimiter makes them needless.
TEST(CliCsv, ADecimalCommaIsQuotedOrTheDelimiterIsASemicolon) {
    // 10,5 with 2,5 and 50 gives 110.25 / (68.8 - 10.5) = 1.9. The result is quoted by the same
    // rule as the echoed operands, but the whole numbers beside it are not.
    ExpectCliCases({
        {"comma",
         {"--decimal-mark", ",", "--csv", "spacing"},
         "30,3,100\n\"10,5\",\"2,5\",50\n",
         std::string(kSpacingHeader) + "30,3,100,\"10,6\",ok\r\n" +
             "\"10,5\",\"2,5\",50,\"1,9\",ok\r\n",
         0},
        {"comma, all digits",
         {"--decimal-mark=,", "--digits", "all", "--csv", "spacing"},
         "30,3,100\n",
         std::string(kSpacingHeader) + "30,3,100,\"10,6299212598425197\",ok\r\n",
         0},
        {"semicolon",
         {"--decimal-mark", ",", "--csv", "--delimiter", ";", "spacing"},
         "10,5;2,5;50\n",
         "range;angle;deviation;result;status\r\n10,5;2,5;50;1,9;ok\r\n",
         0},
    });
}

// As spreadsheets save a table: a byte-order mark, a header of their own
// making, CR LF, ";" where the decimal mark is ",", quotes where they like.
TEST(CliCsv, ReadsWhatSpreadsheetsSave) {
    // Some literals are split right after the byte-order mark. A hex escape takes every hex digit
    // that follows, so \xBF before the D of a name or the 3 of 30 would run on into it; before the
    // N of Name no split is needed. In the last case the missing third field is filled with an
    // empty one, and then an empty result and the status follow.
    ExpectCliCases({
        {"header naming the operands in another order, other columns ignored",
         {"--decimal-mark", ",", "--csv", "--header", "--delimiter", ";", "spacing"},
         "\xEF\xBB\xBFName;Deviation;RANGE; angle \r\nA;100;30;3\r\n\"B\";\"100\";40;3\r\n",
         "\xEF\xBB\xBFName;Deviation;RANGE; angle ;result;status\r\nA;100;30;3;10,6;ok\r\n"
         "B;100;40;3;21,4;ok\r\n",
         0},
        {"header naming other things: the first fields are the operands",
         {"--csv", "--header", "spacing"},
         "\xEF\xBB\xBF"
         "D,alpha,p\r\n30,3,100\r\n",
         "\xEF\xBB\xBF"
         "D,alpha,p,result,status\r\n30,3,100,10.6,ok\r\n",
         0,
         kNamesNone},
        {"a byte-order mark without a header",
         {"--csv", "spacing"},
         "\xEF\xBB\xBF"
         "30,3,100\r\n",
         "\xEF\xBB\xBF" + std::string(kSpacingHeader) + "30,3,100,10.6,ok\r\n",
         0},
        {"a column missing from a record",
         {"--csv", "--header", "spacing"},
         "deviation,angle,range\r\n100,3\r\n",
         "deviation,angle,range,result,status\r\n"
         "100,3,,,\"expected 3 fields in CSV fields separated by ',', as the header has, got "
         "2.\"\r\n",
         1},
    });
}

// A table fed back with --header has to come out byte for byte the same. Its old result and status
// columns must therefore be replaced, not kept as extra columns with new ones after them.
TEST(CliCsv, ReadsItsOwnTableBack) {
    const struct {
        std::vector<std::string> args;
        // Each input holds at least one faulty record, so messages and empty results go round too.
        // The first also has a line end inside quotes and a field that is a single quote mark, the
        // hardest ones to echo.
        std::string input;
    } cases[] = {
        {{"--csv", "spacing"}, "30,3,100\nabc,3,100\n30,0,100\n\"1\r\n\",3,\"\"\"\"\n"},
        {{"--csv", "--decimal-mark", ",", "spacing"}, "30,3,100\n\"10,5\",3,100\n30,0,100\n"},
        {{"--csv", "--delimiter", ";", "--decimal-mark", ",", "angle"},
         "50;20;30;20;10,6\n50;20;30;20;x\n"},
    };
    for (const auto& c : cases) {
        ProcessOptions first;
        first.input = c.input;
        const ProcessResult table = RunCli(c.args, first);
        // Exit 1 is required because of the faulty records; with any other code the second run
        // would not be testing what it is meant to.
        ASSERT_EQ(table.exitCode, 1) << Escaped(table.err);
        SCOPED_TRACE(Escaped(table.out));
        ProcessOptions again;
        again.input = table.out;
        // A copy, because the cases are const. The option lands after the command word, which the
        // program accepts.
        std::vector<std::string> args = c.args;
        args.push_back("--header");
        // The operands are echoed unchanged, so the second run meets the same faults and ends with
        // 1 again.
        EXPECT_TRUE(Produced(RunCli(args, again), table.out, "", 1));
    }
}

// The table read back by a CSV reader that is not ours: every record has
// the header's fields, the decimal commas among them.
TEST(CliCsv, ReadsBackWithPythonsCsvModule) {
    ProcessOptions options;
    // The second record is faulty and holds a quote mark, so both an echoed field and its message
    // need quoting; the third brings decimal commas in the operands and the result.
    options.input = "30,3,100\n\"ab\"\"c\",3,100\n\"10,5\",\"2,5\",50\n";
    const ProcessResult table = RunCli({"--decimal-mark", ",", "--csv", "spacing"}, options);
    ASSERT_EQ(table.exitCode, 1);
    ProcessOptions reader;
    reader.input = table.out;
    ProcessResult read;
    try {
        // Prints each row's fields joined by '|' and then their number after '#'. A decimal comma
        // wrongly left unquoted would show as #6 instead of #5.
        read = RunProgram("python3",
                          {"-c", "import csv, sys\n"
                                 "for row in csv.reader(sys.stdin, strict=True):\n"
                                 "    print('|'.join(row) + '#' + str(len(row)))\n"},
                          reader);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no python3 here";
    }
    EXPECT_TRUE(Produced(read,
                         "range|angle|deviation|result|status#5\n"
                         "30|3|100|10,6|ok#5\n"
                         "ab\"c|3|100||'ab\"c' is not a valid floating point value.#5\n"
                         "10,5|2,5|50|1,9|ok#5\n",
                         "", 0));
}

// With all digits a result carries up to 18 significant ones, and fewer where the value ends
// earlier: 123456.75 is written in full and no zeros follow.
TEST(CliDigits, AllDigitsOfEveryResult) {
    // The exponent form appears for small values such as 6.103515625E-5, which is 2 to the power
    // -14, but not yet for 0.0239995. The output of read is a bit pattern and not a decimal
    // number, so the option leaves it alone. In the batch the fault keeps its own line between the
    // two results.
    ExpectCliCases({
        // 900 / 84.666...: the window shows 10.6.
        {"spacing",
         {"--digits", "all", "spacing", "30", "3", "100"},
         "",
         "10.6299212598425197\n",
         0},
        // A spacing of 24 m shows as 0.0 km in the window.
        {"small spacing",
         {"--digits=all", "spacing", "1", "3", "37.21"},
         "",
         "0.0239995392088471901\n",
         0},
        {"angle",
         {"--digits", "all", "angle", "30", "10", "5", "15", "1.5"},
         "",
         "6.81953538461538462\n",
         0},
        {"format, exact",
         {"--digits", "all", "format", "400FF120600000000000"},
         "",
         "123456.75\n",
         0},
        {"format, exponent form",
         {"--digits", "all", "format", "3FF18000000000000000"},
         "",
         "6.103515625E-5\n",
         0},
        {"read is unchanged", {"--digits", "all", "read", "1"}, "", "3FFF8000000000000000\n", 0},
        {"batch",
         {"--digits", "all", "spacing"},
         "30\t3\t100\n30\t0\t100\n40\t3\t100",
         "10.6299212598425197\nerror: Floating point division by zero.\n21.4285714285714286\n",
         1},
    });
}

// The same inputs as above, now rounded to one decimal: 10.6299 gives 10.6 and 123456.75 gives
// 123456.8.
TEST(CliDigits, WithoutTheOptionNothingChanges) {
    ExpectCliCases({
        {"spacing", {"spacing", "30", "3", "100"}, "", "10.6\n", 0},
        {"format", {"format", "400FF120600000000000"}, "", "123456.8\n", 0},
    });
}

} // namespace
} // namespace stvor::cli_test
