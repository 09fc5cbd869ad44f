// Tables as spreadsheets save them and people head them: the operands come
// only from the columns the header names, whatever the file's encoding,
// line ends, padding or extra columns, and the table that comes out is one
// that a spreadsheet opens with every record under its header.
#include "CliProcess.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace stvor::cli_test {
namespace {

// A usage error: exit 2, nothing on standard output, and the problem named.
struct Refusal {
    // Shown in the trace when a check fails, so it has to tell the cases of one test apart.
    const char* name;
    // Handed to RunCli exactly as it stands, so the command word has to be in it.
    std::vector<std::string> args;
    // Becomes standard input. Some cases leave it empty because the options alone settle the
    // refusal; others need the input's first line, such as a header that names an operand twice.
    std::string input;
    // A fragment of standard error, not the whole of it, so the words around it may change without
    // breaking the case.
    std::string says;
};

// Runs each case once with its input and checks the three marks of a refusal. The checks are
// EXPECT, not ASSERT, so one wrong case does not hide those after it.
void ExpectRefusals(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessOptions options;
        options.input = c.input;
        const ProcessResult result = RunCli(c.args, options);
        EXPECT_EQ(result.exitCode, 2);
        // Standard output has to stay empty even where the fault is found in the input's header,
        // so the program may write no header or row before it has settled which columns it reads.
        EXPECT_EQ(result.out, "") << Escaped(result.out);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << Escaped(result.err);
    }
}

// The options for a table with decimal commas. The delimiter has to be something other than the
// comma here, or 10,6 would fall into two fields. The command word is missing on purpose: Args
// adds it.
const std::vector<std::string> kSemicolonTable = {"--csv", "--header",       "--delimiter",
                                                  ";",     "--decimal-mark", ","};

// Takes the list by value, so a shared list such as kSemicolonTable stays as it was. It appends
// just one word, which is why an option with a value, as --encoding windows-1251 below, takes
// nested calls.
std::vector<std::string> Args(std::vector<std::string> args, const std::string& command) {
    args.push_back(command);
    return args;
}

// The matching rules for header names: case, blanks around and doubled blanks inside do not count,
// nor does a unit after a comma. The header is echoed as it was written all the same, with the
// result's columns added at its end.
TEST(CliHeader, OperandsComeFromTheColumnsTheHeaderNames) {
    // The expected spacings fit range * range / (3.44 * deviation / angle - range): for 30, 3 and
    // 100 that is 900 / (114.67 - 30) = 10.6. The first case tells the two readings apart: by
    // position its 3;30;100 would be range 3 and angle 30, which gives 9 / (11.47 - 3) = 1.1, so
    // 10,6 comes out only if the names are followed.
    ExpectCliCases({
        {"own names in another order, a unit after a comma", Args(kSemicolonTable, "spacing"),
         "angle;range;deviation, m\r\n3;30;100\r\n",
         "angle;range;deviation, m;result;status\r\n3;30;100;10,6;ok\r\n", 0},
        {"the window's words in Russian, any case, blanks around", Args(kSemicolonTable, "spacing"),
         "Угол, дуг мин;  ДАЛЬНОСТЬ ДЕЙСТВИЯ СТВОРА, км ;Допустимое боковое  уклонение, м\r\n"
         "3;30;100\r\n",
         "Угол, дуг мин;  ДАЛЬНОСТЬ ДЕЙСТВИЯ СТВОРА, км ;Допустимое боковое  уклонение, "
         "м;result;status\r\n3;30;100;10,6;ok\r\n",
         0},
        {"angle by the labels' short words", Args(kSemicolonTable, "angle"),
         "Высота глаза;Высота ЗСЗ;Расстояние от ПСЗ, км;Высота ПСЗ;Расстояние между створными "
         "знаками, км\r\n20;50;30;20;10,6\r\n",
         "Высота глаза;Высота ЗСЗ;Расстояние от ПСЗ, км;Высота ПСЗ;Расстояние между створными "
         "знаками, км;result;status\r\n20;50;30;20;10,6;0,2;ok\r\n",
         0},
        {"the command line's own commands by the words of the fields they read",
         {"--csv", "--header", "--delimiter", ";", "rear-height"},
         "Расстояние от ПСЗ, км;Высота глаза;Высота ПСЗ;Расстояние между знаками\r\n"
         "30;20;20;10.6\r\n",
         "Расстояние от ПСЗ, км;Высота глаза;Высота ПСЗ;Расстояние между "
         "знаками;result;status\r\n30;20;20;10.6;70.7;ok\r\n",
         0},
        {"a table of several rows and columns per case, the input's fields on each",
         {"--csv", "--header", "--points", "2", "track"},
         "№,range,angle,deviation,rear,eye,front,spacing\r\n7,30,3,100,50,20,20,10.6\r\n",
         "№,range,angle,deviation,rear,eye,front,spacing,distance,half-width,vertical-angle,"
         "within,status\r\n7,30,3,100,50,20,20,10.6,15.0,31.6,1.7,no,ok\r\n"
         "7,30,3,100,50,20,20,10.6,30.0,100.2,0.2,no,ok\r\n",
         0},
        {"a first column with no name, and others beside the operands",
         Args(kSemicolonTable, "spacing"),
         ";№;range;angle;deviation;Название\r\nx;1;30;3;100;Створ\r\n",
         ";№;range;angle;deviation;Название;result;status\r\nx;1;30;3;100;Створ;10,6;ok\r\n", 0},
        {"plain lines: the header's line answered by the result's name",
         {"--header", "spacing"},
         "deviation\tnote\trange\tangle\n100\t?\t30\t3\n",
         "result\n10.6\n",
         0},
        {"a header naming none: the first columns, and the user told",
         {"--csv", "--header", "spacing"},
         "a,b,c\r\n30,3,100\r\n",
         "a,b,c,result,status\r\n30,3,100,10.6,ok\r\n",
         0,
         "stvor-cli: the header names no operand of spacing: its first 3 columns are taken as "
         "range, angle, deviation (--columns chooses others)\n"},
    });
}

// A header must name every operand or none. Naming none falls back to the first columns with a
// note, as the test above shows; naming some is refused, since the rest would have to be guessed.
TEST(CliHeader, AHeaderThatNamesSomeOrOneTwiceIsRefused) {
    // "deviation m" does not count as deviation although "deviation, m" does above: the comma is
    // what sets the unit apart. In the case of a name given twice, the Russian word and the
    // English one stand for the same operand, so columns 1 and 3 clash; the message counts columns
    // from 1.
    ExpectRefusals({
        {"two of three named",
         {"--csv", "--header", "--delimiter", ";", "spacing"},
         "angle;range;deviation m\r\n3;30;100\r\n",
         "the header does not name deviation"},
        {"the issue's angle header",
         {"--csv", "--header", "--delimiter", ";", "angle"},
         "eye;rear;distance;front;d, km\r\n20;50;30;20;10,6\r\n",
         "the header does not name spacing"},
        {"Russian, partly",
         {"--csv", "--header", "--delimiter", ";", "spacing"},
         "Угол, дуг мин;Дальность, км;Отклонение, м\r\n3;30;100\r\n",
         "the header does not name deviation"},
        {"one named twice",
         {"--csv", "--header", "--delimiter", ";", "spacing"},
         "Угол;range;angle;deviation\r\n3;30;3;100\r\n",
         "the header names an operand more than once (angle in columns 1 3)"},
        {"plain lines too",
         {"--header", "spacing"},
         "range\tangle\n30\t3\t100\n",
         "the header does not name deviation"},
    });
}

// The entries of --columns stand in the order of the command's operands, not of the table. With
// D,alpha,p over the header p;D;alpha, the range comes from column 2, the angle from 3 and the
// deviation from 1, so 100;30;3 is computed as 30, 3, 100.
TEST(CliColumns, ChosenByNumberOrByName) {
    // Numbers win over the header's own names: 3,1,2 takes range 30, angle 3 and deviation 100
    // from the record 3,100,30, though the header calls its first column range. Without a header
    // the output still needs one, so the chosen columns get the operands' names and the others an
    // empty name.
    ExpectCliCases({
        {"by name, for a header of other words",
         {"--csv", "--header", "--delimiter", ";", "--columns", "D,alpha,p", "spacing"},
         "p;D;alpha\r\n100;30;3\r\n",
         "p;D;alpha;result;status\r\n100;30;3;10.6;ok\r\n",
         0},
        {"by number, over the header's own names",
         {"--csv", "--header", "--columns", "3,1,2", "spacing"},
         "range,angle,deviation\r\n3,100,30\r\n",
         "range,angle,deviation,result,status\r\n3,100,30,10.6,ok\r\n",
         0},
        {"by number without a header: the others unnamed",
         {"--csv", "--delimiter", ";", "--columns", "2,3,4", "spacing"},
         "A;30;3;100\r\n",
         ";range;angle;deviation;result;status\r\nA;30;3;100;10.6;ok\r\n",
         0},
        {"plain lines", {"--columns", "3,2,1", "spacing"}, "100\t3\t30\n", "10.6\n", 0},
    });
    // Columns count from 1, which makes 0 an error of its own. The number of entries has to equal
    // the number of operands, 3 for spacing. Names can be looked up only in a header, so they need
    // --header, and column 9 is refused against the header's 3 without waiting for a record.
    ExpectRefusals({
        {"too few",
         {"--columns", "1,2", "spacing"},
         "",
         "--columns names 2 columns, spacing takes 3"},
        {"one twice",
         {"--columns", "1,2,1", "spacing"},
         "1\t2\t3\n",
         "--columns names column 1 twice"},
        {"zero", {"--columns", "0,1,2", "spacing"}, "1\t2\t3\n", "there is no column 0"},
        {"beyond the header",
         {"--header", "--columns", "1,2,9", "spacing"},
         "a\tb\tc\n",
         "there is no column 9 in the header, which has 3"},
        {"a name the header lacks",
         {"--header", "--columns", "x,y,z", "spacing"},
         "a\tb\tc\n",
         "--columns: the header has no column 'x'"},
        {"a name without a header", {"--columns", "a,b,c", "spacing"}, "", "add --header"},
        {"an empty entry", {"--columns", "1,,2", "spacing"}, "", "--columns takes"},
    });
}

// What spreadsheets leave around the data: three kinds of line end, trailing empty fields, blank
// rows and a first line that sets the delimiter. Each has to vanish without moving a value to
// another column.
TEST(CliSpreadsheetFiles, LineEndsPaddingAndSepLines) {
    // Extra fields are dropped while they are empty and are a fault once one holds text: 30;3;100;
    // passes under three names, 30;3;100;лишнее does not. A row of bare delimiters gives no record
    // in CSV, but in plain lines it gives an empty line, so output lines still pair with input
    // lines. A sep= line is used up and not echoed, and its delimiter serves the output too; a
    // byte-order mark before it is kept.
    ExpectCliCases({
        {"CR alone ends lines",
         {"--csv", "--header", "--delimiter", ";", "spacing"},
         "a;b;c\r30;3;100\r40;3;100\r",
         "a;b;c;result;status\r\n30;3;100;10.6;ok\r\n40;3;100;21.4;ok\r\n",
         0,
         "stvor-cli: the header names no operand of spacing: its first 3 columns are taken as "
         "range, angle, deviation (--columns chooses others)\n"},
        {"CR alone in plain lines, the last without one",
         {"spacing"},
         "30\t3\t100\r40\t3\t100",
         "10.6\n21.4\n",
         0},
        {"a CR alone inside quotes stays in the field",
         {"--csv", "read"},
         "\"1\r2\"\r3\r",
         "text,result,status\r\n\"1\r2\",,'1\\r2' is not a valid floating point value.\r\n"
         "3,4000C000000000000000,ok\r\n",
         1},
        {"padding of a note column, and a blank row", Args(kSemicolonTable, "spacing"),
         "range;angle;deviation\r\n30;3;100;\r\n;;;\r\n40;3;100;;;\r\n",
         "range;angle;deviation;result;status\r\n30;3;100;10,6;ok\r\n40;3;100;21,4;ok\r\n", 0},
        {"padding in plain lines", {"spacing"}, "30\t3\t100\t\n\t\t\t\n", "10.6\n\n", 0},
        {"a record longer than its header: a fault that holds the extra",
         Args(kSemicolonTable, "spacing"),
         "range;angle;deviation\r\n30;3;100;лишнее\r\n40;3;100\r\n",
         "range;angle;deviation;result;status\r\n30;3;100;;\"expected 3 fields in CSV fields "
         "separated by ';', as the header has, got 4; the extra: лишнее.\"\r\n"
         "40;3;100;21,4;ok\r\n",
         1},
        {"sep= sets the delimiter",
         {"--csv", "--header", "spacing"},
         "sep=;\r\nrange;angle;deviation\r\n30;3;100\r\n",
         "range;angle;deviation;result;status\r\n30;3;100;10.6;ok\r\n",
         0},
        {"sep= after a byte-order mark, without a header",
         {"--csv", "spacing"},
         "\xEF\xBB\xBFsep=;\r\n30;3;100\r\n",
         "\xEF\xBB\xBFrange;angle;deviation;result;status\r\n30;3;100;10.6;ok\r\n",
         0},
        {"sep= for plain lines", {"spacing"}, "sep=,\n30,3,100\n", "10.6\n", 0},
    });
    // The delimiter here comes from the data, so these clashes can be seen only once the first
    // line is read. In the last case the options alone are in order; sep=, then makes the comma
    // both decimal mark and delimiter, and 10,6 could no longer be told from two fields.
    ExpectRefusals({
        {"sep= against --delimiter",
         {"--csv", "--delimiter", ";", "spacing"},
         "sep=,\r\n30,3,100\r\n",
         "the input's first line 'sep=,' and --delimiter ';' disagree"},
        {"sep= of a delimiter not taken",
         {"--csv", "spacing"},
         "sep=|\r\n30|3|100\r\n",
         "names a delimiter other than TAB, ';' or ','"},
        {"sep= of the decimal mark, for plain lines",
         {"--decimal-mark", ",", "spacing"},
         "sep=,\n30,3,100\n",
         "the decimal mark ',' is also the field delimiter"},
    });
}

// Each fixture's bytes as this machine's iconv makes them from UTF-8.
std::string Converted(const std::string& utf8, const std::string& encoding) {
    // The text travels through iconv's standard input and output, so no temporary file is needed.
    ProcessOptions options;
    options.input = utf8;
    const ProcessResult result = RunProgram("iconv", {"-f", "UTF-8", "-t", encoding}, options);
    // Thrown rather than checked with an assertion because the function returns a value; the test
    // that calls it catches this and skips.
    if (result.exitCode != 0) throw std::runtime_error("iconv to " + encoding + " failed");
    return result.out;
}

// One table in several encodings against one answer, so the cases differ in nothing but the bytes
// read and in whether the output opens with a byte-order mark.
TEST(CliSpreadsheetFiles, EncodingsOfSpreadsheets) {
    // The quotation marks, the dash, Ё and № lie outside ASCII but do exist in windows-1251, so
    // the conversion loses nothing and the names must come back letter for letter.
    const std::string table = "Дальность;Угол;Уклонение;Название\r\n30;3;100;Створ «Ёлка»\r\n"
                              "40;3;100;№ 2 — запасной\r\n";
    // Written once in UTF-8 for every encoding: the output is UTF-8 whatever the input was. The
    // second row is 1600 / (114.67 - 40) = 21,4.
    const std::string answer =
        "Дальность;Угол;Уклонение;Название;result;status\r\n30;3;100;Створ «Ёлка»;10,6;ok\r\n"
        "40;3;100;№ 2 — запасной;21,4;ok\r\n";
    // Declared before the try block because the cases after it use them.
    std::string cp1251, utf16le, utf16be;
    try {
        cp1251 = Converted(table, "WINDOWS-1251");
        // iconv writes no byte-order mark when the byte order is part of the encoding's name, so
        // the mark is put in front by hand: FF FE for little-endian here, FE FF for big-endian
        // below.
        utf16le = "\xFF\xFE" + Converted(table, "UTF-16LE");
        utf16be = "\xFE\xFF" + Converted(table, "UTF-16BE");
    } catch (const std::runtime_error& e) {
        // Leaves the whole test, so on a machine without iconv or one of these encodings none of
        // the cases below runs.
        GTEST_SKIP() << e.what();
    }
    // The mark as UTF-8 writes it. It is expected in front of the answer where the input had a
    // mark of any of the three kinds; plain windows-1251 has none, and so its answer has none.
    const std::string bom = "\xEF\xBB\xBF";
    ExpectCliCases({
        {"windows-1251 with --encoding",
         Args(Args(Args(kSemicolonTable, "--encoding"), "windows-1251"), "spacing"), cp1251, answer,
         0},
        {"UTF-16 LE, by its byte-order mark", Args(kSemicolonTable, "spacing"), utf16le,
         bom + answer, 0},
        {"UTF-16 BE, by its byte-order mark", Args(kSemicolonTable, "spacing"), utf16be,
         bom + answer, 0},
        {"UTF-8 with a byte-order mark: kept for the output", Args(kSemicolonTable, "spacing"),
         bom + table, bom + answer, 0},
        {"the byte-order mark wins over --encoding",
         Args(Args(Args(kSemicolonTable, "--encoding"), "windows-1251"), "spacing"), bom + table,
         bom + answer, 0},
    });
    // A header that is not UTF-8 is refused outright, because its names cannot be compared with
    // the operands' names. Without --encoding the same windows-1251 bytes that passed above end
    // here.
    ExpectRefusals({
        {"a header not in UTF-8", Args(kSemicolonTable, "spacing"), cp1251,
         "the header is not UTF-8: a table saved as CSV by a Russian Excel is read with "
         "--encoding windows-1251"},
        {"an encoding not known",
         {"--encoding", "koi8-r", "spacing"},
         "",
         "--encoding takes utf-8 or windows-1251, not 'koi8-r'"},
    });
    // Not UTF-8 further down: the output stays UTF-8, the bytes escaped, and
    // the user told how to read such a file.
    ExpectCliCases({
        {"bytes not UTF-8 in a field",
         {"--csv", "--header", "--delimiter", ";", "spacing"},
         "range;angle;deviation;note\r\n30;3;100;\xD1\xF2\xE2\xEE\xF0\r\n3\xC0;3;100\r\n",
         "range;angle;deviation;note;result;status\r\n30;3;100;\\xD1\\xF2\\xE2\\xEE\\xF0;10.6;"
         "ok\r\n"
         "3\\xC0;3;100;;;'3\\xC0' is not a valid floating point value.\r\n",
         1,
         "stvor-cli: the input is not UTF-8 (line 2 first): the bytes that are not were written "
         "as \\xHH; a table saved as CSV by a Russian Excel is read with --encoding "
         "windows-1251\n"},
    });
}

// Guards against a cell being run when the table is opened: a text that starts with =, +, -, @,
// TAB or CR gets an apostrophe in front, in the header as well as in the records.
TEST(CliSpreadsheetFiles, NoFormulasByAccident) {
    // The guard goes on the echoed field, not on the message, which still quotes the text as it
    // was read: '=1+1'. Quoting for CSV comes after it, so the apostrophe before a CR stands
    // inside the quotes. A field that reads as a number is left alone, or -30 would turn into
    // text; its result is 900 / (114.67 + 30) = 6.2.
    ExpectCliCases({
        {"texts that a spreadsheet would evaluate get an apostrophe",
         {"--csv", "--header", "spacing"},
         "range,angle,deviation,=HYPERLINK(\"x\")\r\n=1+1,3,100,@SUM(A1)\r\n+A1,3,100,-A1\r\n"
         "\"\tx\",3,100,\"\rx\"\r\n",
         "range,angle,deviation,\"'=HYPERLINK(\"\"x\"\")\",result,status\r\n"
         "'=1+1,3,100,'@SUM(A1),,'=1+1' is not a valid floating point value.\r\n"
         "'+A1,3,100,'-A1,,'+A1' is not a valid floating point value.\r\n"
         "'\tx,3,100,\"'\rx\",,'\\tx' is not a valid floating point value.\r\n",
         1},
        {"numbers stay numbers, signs and all",
         {"--csv", "spacing"},
         "-30,3,100\r\n+30,3,100\r\n",
         "range,angle,deviation,result,status\r\n-30,3,100,6.2,ok\r\n+30,3,100,10.6,ok\r\n",
         0},
    });
}

TEST(CliSpreadsheetFiles, TheCountMessageNamesTheDelimiter) {
    ExpectCliCases({
        {"a comma file read with ';'",
         {"--csv", "--delimiter", ";", "spacing"},
         "30,3,100\r\n",
         "range;angle;deviation;result;status\r\n30,3,100;;;;\"expected 3 operands (RANGE ANGLE "
         "DEVIATION) in CSV fields separated by ';', got 1.\"\r\n",
         1},
        {"TAB by name",
         {"spacing"},
         "30;3;100\n",
         "error: expected 3 operands (RANGE ANGLE DEVIATION) separated by TAB, got 1.\n",
         1},
    });
}

// Every record of the output read back by a CSV reader that is not ours has
// the header's number of fields: nothing shifted, nothing lost.
TEST(CliSpreadsheetFiles, EveryRecordAlignedUnderTheHeaderForPythonsCsvModule) {
    // The inputs mix the records most likely to shift a column: too long, too short, padded,
    // blank, with a formula, and with a line end inside quotes.
    const struct {
        std::vector<std::string> args;
        // Handed to the Python reader, so it has to agree with the delimiter in args.
        std::string delimiter;
        std::string input;
    } cases[] = {
        {Args(kSemicolonTable, "spacing"), ";",
         "№;range;angle;deviation\r\n1;30;3;100;лишнее\r\n2;30\r\n3;30;3;100;\r\n;;;;\r\n"
         "4;=1;3;100\r\n5;\"3\r\n0\";3;100\r\n"},
        {{"--csv", "spacing"}, ",", "30,3\n30,3,100,7,8\n\"10,5\",3,100\n30,3,100\n"},
        {{"--csv", "--delimiter", ";", "--columns", "2,3,4", "spacing"}, ";", "a;30;3;100\nb;1\n"},
    };
    for (const auto& c : cases) {
        ProcessOptions options;
        options.input = c.input;
        const ProcessResult table = RunCli(c.args, options);
        SCOPED_TRACE(Escaped(table.out));
        // Faulty records, exit 1, are expected here. A usage error would leave an empty table with
        // nothing to measure, so the test stops at it.
        ASSERT_NE(table.exitCode, 2) << Escaped(table.err);
        ProcessOptions reader;
        reader.input = table.out;
        ProcessResult read;
        try {
            // The script collects the lengths of the rows in a set, so a size of 1 means that they
            // are all equally long. Decoding as utf-8-sig drops a byte-order mark, newline=''
            // leaves line ends inside quotes as they are, and strict=True turns malformed quoting
            // into an error instead of a guess.
            read = RunProgram("python3",
                              {"-c",
                               "import csv, io, sys\n"
                               "text = sys.stdin.buffer.read().decode('utf-8-sig')\n"
                               "rows = list(csv.reader(io.StringIO(text, newline=''),\n"
                               "    delimiter=sys.argv[1], strict=True))\n"
                               "widths = {len(row) for row in rows}\n"
                               "print(len(widths), rows[0][-2:] == ['result', 'status'])\n",
                               c.delimiter},
                              reader);
        } catch (const std::runtime_error&) {
            // The exception stands for a python3 that cannot be run. The skip leaves the test and
            // not just this turn of the loop, so the remaining tables are not tried either.
            GTEST_SKIP() << "no python3 here";
        }
        // One width only, and the last two columns are ours.
        EXPECT_TRUE(Produced(read, "1 True\n", "", 0));
    }
}

// Tables that LibreOffice and Gnumeric saved (tests/cli/tables/make-tables),
// each read by stvor-cli as its saver's user would call it, and the answer
// read back by Python's csv module and checked against the formulas in
// Python's own arithmetic (check-table.py).
TEST(CliSpreadsheetFiles, TablesSavedByLibreOfficeAndGnumeric) {
    // STVOR_SOURCE_DIR has to come from the build as a string; an absolute path there lets the
    // test run from any working directory.
    const std::string tables = std::string(STVOR_SOURCE_DIR) + "/tests/cli/tables/";
    // The excel-style case passes no --delimiter although its check expects ';', so the delimiter
    // has to come from the file itself. The first entry of check is also the command, and the last
    // the number of records; both are used again below.
    const struct {
        const char* file;
        std::vector<std::string> args;
        // check-table.py's: the mark, the delimiter, the operands' columns
        // in the output and the number of records.
        std::vector<std::string> check;
    } cases[] = {
        {"libreoffice-spacing.csv",
         {"--csv", "--header", "--delimiter", ";", "--decimal-mark", ",", "spacing"},
         {"spacing", ",", ";", "3,4,2", "5"}},
        {"excel-style-spacing.csv",
         {"--csv", "--header", "--decimal-mark", ",", "spacing"},
         {"spacing", ",", ";", "3,4,2", "5"}},
        {"libreoffice-angle-utf16.csv",
         {"--csv", "--header", "--delimiter", ";", "--decimal-mark", ",", "angle"},
         {"angle", ",", ";", "2,1,4,3,5", "3"}},
        {"gnumeric-spacing-windows-1251.csv",
         {"--csv", "--header", "--delimiter", ";", "--encoding", "windows-1251", "spacing"},
         {"spacing", ".", ";", "3,4,2", "5"}},
        {"gnumeric-angle-cr.csv",
         {"--csv", "--header", "--delimiter", ";", "angle"},
         {"angle", ".", ";", "2,1,4,3,5", "3"}},
        {"gnumeric-angle.csv",
         {"--csv", "--header", "angle"},
         {"angle", ".", ",", "2,1,4,3,5", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ProcessOptions options;
        // The program reads the saved file directly as standard input, so its encoding and line
        // ends reach it untouched by this test.
        options.stdinPath = tables + c.file;
        const ProcessResult table = RunCli(c.args, options);
        // The table's one fault is a division by zero.
        EXPECT_EQ(table.exitCode, c.check[0] == "spacing" ? 1 : 0) << Escaped(table.err);
        // Silence is part of the check: had the header's names not been recognised, the note about
        // taking the first columns would stand here.
        EXPECT_EQ(table.err, "");
        ProcessOptions reader;
        reader.input = table.out;
        // Arguments for python3: the script first, then the entries of check in the order in which
        // the script takes them.
        std::vector<std::string> check{tables + "check-table.py"};
        check.insert(check.end(), c.check.begin(), c.check.end());
        ProcessResult read;
        try {
            read = RunProgram("python3", check, reader);
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "no python3 here";
        }
        // The count comes from the last entry of check, for example "5 records checked", so a
        // record lost on the way fails the test even if the others are right.
        EXPECT_TRUE(Produced(read, c.check.back() + " records checked\n", "", 0))
            << Escaped(table.out);
    }
}

// Stdin as the system hands it over.
TEST(CliBatchStdin, ADirectoryIsAnErrorThatSaysSo) {
    ProcessOptions options;
    // A directory can be opened for reading, but read() on it fails, so the error appears at the
    // first read and not at the opening.
    options.stdinPath = "/";
    const ProcessResult result = RunCli({"spacing"}, options);
    // Exit 1, not 2: the command line was in order, it was the input that failed.
    EXPECT_EQ(result.exitCode, 1);
    // Compared only up to the colon, since the reason after it is the system's own wording.
    EXPECT_NE(result.err.find("stvor-cli: cannot read the input: "), std::string::npos)
        << result.err;
}

// At a terminal, Ctrl-D after part of a line hands that part over without a
// line end; it ends the input then, so the user need not press it twice.
TEST(CliBatchStdin, CtrlDOnceAfterAPartialLineAtATerminal) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // Access has to be granted and the pair unlocked before the slave side can be opened.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // ptsname may return a static buffer, so the name is used at once and not kept.
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(slave, &settings), 0);
    // Only in canonical mode does the terminal treat the VEOF character as the end of input;
    // otherwise it would arrive as an ordinary byte.
    settings.c_lflag |= ICANON;
    // Without echo the typed bytes do not come back to the master side, which nobody reads here.
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The mode has to be set before anything is written, because the terminal handles the bytes as
    // they arrive.
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &settings), 0);
    // Typed before the program reads: a partial line and Ctrl-D; then a line
    // and Ctrl-D that a program still reading would join to the first.
    const std::string typed = std::string("30\t3\t100") + static_cast<char>(settings.c_cc[VEOF]) +
                              "40\t3\t100\n" + static_cast<char>(settings.c_cc[VEOF]);
    // The whole text has to go in with one write; a short one would leave out the second line that
    // catches a program reading on.
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ProcessOptions options;
    options.stdinFd = slave;
    const ProcessResult result = RunCli({"spacing"}, options);
    // Closed only after the run, since the program uses this descriptor as its standard input.
    close(slave);
    close(master);
    // One result, from 30, 3 and 100. A program that went on reading would join the second line to
    // the first, as 10040, or answer a second case.
    EXPECT_TRUE(Produced(result, "10.6\n", "", 0));
}

} // namespace
} // namespace stvor::cli_test
