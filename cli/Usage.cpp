/*
 * Holds the help, version and usage texts and writes them to one of two places. Help and version,
 * being what the user asked for, go through Output like the results, and Run then calls Finish for
 * the exit status. The report of a wrong call goes straight to the given FILE instead, so it does
 * not mix with results. The fixed texts are joined at compile time; the usage of a single command
 * is put together when needed, with OptionsOf choosing the options by the command's name.
 */
#include "Usage.h"

#include <string>

namespace stvor::cli {

namespace {

// Serves both as the opening of the help and as the usage of an error that concerns no single
// command. It ends with a newline, which both users rely on: WriteHelp adds one more to get an
// empty line, and WriteUsageError puts its closing hint straight after it. The seven blanks set
// the second form under the first, past "Usage: ".
constexpr char kUsage[] = "Usage: stvor-cli [OPTION...] COMMAND [OPERAND...]\n"
                          "       stvor-cli --help | --version\n";

// The limits and defaults here are typed by hand, so a change of kDefaultTrackPoints,
// kMaxTrackPoints or kMaxResultDigits has to be made here too. The examples follow from the
// formulas and can be checked: spacing 30 3 100 is 900 / (100 * 3.44 / 3 - 30) = 900 / 84.667 =
// 10.63, shown as 10.6; rear-height 20 20 10.6 30 is 20 + 40.6 * (2 / 3.44 + 0.063 * 10.6) =
// 70.72, shown as 70.7. Backslashes meant for the reader are doubled; a single one before xHH
// would start a hexadecimal escape and not compile.
constexpr char kHelp[] =
    "Runs the calculations of Stvor, the leading-line calculator, on the texts\n"
    "that would stand in its fields, and shows the results as the window does.\n"
    "\n"
    "Commands:\n"
    "  spacing RANGE ANGLE DEVIATION\n"
    "      The distance between the two leading marks, km, from the range of the\n"
    "      line D (km), the critical horizontal angle a (arc minutes) and the\n"
    "      allowed lateral deviation p (m): D^2 / (p * (3.44 / a) - D).\n"
    "  angle REAR EYE DISTANCE FRONT SPACING\n"
    "      The vertical angle of the leading line, arc minutes, from the height of\n"
    "      the rear mark H (m), the height of the observer's eye e (m), the\n"
    "      distance X from the front mark to the point of observation (km), the\n"
    "      height of the front mark h (m) and the distance d between the marks\n"
    "      (km): ((H - e) / (d + X) - (h - e) / X - 0.063 * d) * 3.44.\n"
    "  read TEXT\n"
    "      The number that TEXT reads as, in the 80-bit extended format, as 20\n"
    "      upper-case hexadecimal digits: sign and exponent (4), then the\n"
    "      significand (16). \"1\" gives 3FFF8000000000000000.\n"
    "  format HEX20\n"
    "      The result text for the number of those 20 hexadecimal digits (either\n"
    "      case), as the window would show it. Anything else is a usage error.\n"
    "  track RANGE ANGLE DEVIATION REAR EYE FRONT SPACING\n"
    "      The leading line along its track: one row per point X from the front\n"
    "      mark, at N even steps from D / N to D (--points N, 10 without it), and\n"
    "      at the distance of --distance X: the distance (km), the half-width of\n"
    "      the corridor inside which the marks still look in line (m),\n"
    "      a * X * (X + d) / (3.44 * d), the vertical angle there (arc minutes),\n"
    "      as angle computes it, and \"yes\" or \"no\" for 2 to 14 minutes. The\n"
    "      columns are separated by the delimiter; with --csv each row is a\n"
    "      record: the operands, distance, half-width, vertical-angle, within\n"
    "      and status. A fault at any point answers the whole case.\n"
    "  rear-height EYE FRONT SPACING DISTANCE\n"
    "      The least height of the rear mark (m) for the vertical angle of\n"
    "      --angle B (arc minutes, 2 without it: the lower limit) at the\n"
    "      distance X from the front mark: e + (d + X) * (B / 3.44 + (h - e) / X\n"
    "      + 0.063 * d). The texts of --distance and --angle are read as operands.\n"
    "\n"
    "Every operand is taken exactly as a field would hold it: blanks count (\" 7 \"\n"
    "is a text of its own, which reads as 7), so quote operands in the shell.\n"
    "An operand may begin with \"-\" (spacing -30 3 100); one that begins with\n"
    "\"-\" and a letter, or \"--\", is read as an option unless \"--\" stands before.\n"
    "\n"
    "Options (anywhere before \"--\"; a long option may be shortened to any\n"
    "unique beginning, --deci for --decimal-mark):\n"
    "  --decimal-mark C, --decimal-mark=C\n"
    "                    Use the one character C between whole part and fraction,\n"
    "                    in every text read or written, in UTF-8 like the\n"
    "                    operands (a middle dot, two bytes, serves). Refused: a\n"
    "                    digit of any script, \"+\", \"-\", U+2212, \"e\", \"E\", a\n"
    "                    blank or separator, a control or format character, and\n"
    "                    without --csv the field delimiter. Without the option the\n"
    "                    decimal point of the locale is used (LC_ALL, LC_NUMERIC,\n"
    "                    LANG), or \".\" where the locale gives none, one of\n"
    "                    several characters, one not in UTF-8, or one refused; a\n"
    "                    batch of plain lines whose delimiter it is, is refused.\n"
    "  --digits N, --digits=N\n"
    "                    Write the results of spacing, angle, format, track and\n"
    "                    rear-height with N digits (1 to 18) instead of the\n"
    "                    window's one decimal: exactly N after the mark in the\n"
    "                    fixed form, trailing zeros kept (\"10.63\"), N significant\n"
    "                    digits in the exponent form, used beyond ten integer\n"
    "                    digits (\"1.20E10\"), rounded half away from zero from the\n"
    "                    same eighteen digits as the window's result. Where the\n"
    "                    fixed form would show more than those eighteen digits,\n"
    "                    fewer decimals are shown.\n"
    "  --digits all, --digits=all\n"
    "                    Write those eighteen significant digits without rounding\n"
    "                    them: trailing zeros dropped. Fixed form (\"12.0\",\n"
    "                    \"0.0005\") while the value has at most 18 integer digits\n"
    "                    and at most three zeros after the mark before its first\n"
    "                    digit; else the exponent form, E and the power of ten with\n"
    "                    a minus sign when negative (\"1E20\", \"2.5E-7\"). Zero,\n"
    "                    infinities and NaNs are written as without the option.\n"
    "  --csv             Read and write CSV tables (RFC 4180, records ended by\n"
    "                    CR LF): the input's header (without --header the\n"
    "                    operands' names in their order), then \"result\" and\n"
    "                    \"status\"; then one record per case with the input's\n"
    "                    fields as given, the result (empty after a fault) and\n"
    "                    \"ok\" or the message. A field holding the delimiter (a\n"
    "                    decimal comma, say), a double quote, CR or LF is quoted,\n"
    "                    quotes doubled. A text of the input that is no number\n"
    "                    and begins with \"=\", \"+\", \"-\", \"@\", TAB or CR gets a\n"
    "                    leading \"'\", so that no spreadsheet takes it for a\n"
    "                    formula.\n"
    "  --delimiter C     The field separator of a batch's input and of the CSV\n"
    "                    output: TAB (the default; also \"TAB\"), \";\" or \",\" (the\n"
    "                    default with --csv). A first input line \"sep=C\", as\n"
    "                    spreadsheets write it, sets it too.\n"
    "  --header          The first input line names the columns: by the operands'\n"
    "                    names (range, angle, deviation; rear, eye, distance,\n"
    "                    front, spacing) or by the Russian words of the window's\n"
    "                    labels for them or their short forms (listed in the user\n"
    "                    guide), in any order, any case, a unit after a comma\n"
    "                    ignored. Each operand must be named exactly once; a header\n"
    "                    that names some but not all, or one twice, is a usage\n"
    "                    error. A header that names none gives the first columns,\n"
    "                    and says so on standard error.\n"
    "  --columns LIST    The operands' columns, in the command's order, separated\n"
    "                    by \",\": numbers from 1, or names as the header has them\n"
    "                    (with --header), for a header of other words.\n"
    "  --encoding E      The input's encoding: utf-8 (the default) or\n"
    "                    windows-1251, as a Russian Excel saves CSV. A byte-order\n"
    "                    mark says UTF-8 or UTF-16 (LE or BE) whatever this says.\n"
    "  --points N        track: N even steps to the range (1 to 100000; 10).\n"
    "  --distance X      track: a point at the distance X as well, as in the\n"
    "                    window's field of the point of observation.\n"
    "  --angle B         rear-height: the vertical angle asked for (2).\n"
    "  -h, --help        Show the full explanation and exit.\n"
    "  --version         Show the name, version and licence and exit.\n"
    "\n"
    "Batch mode:\n"
    "  A command given no operands reads standard input, one case per line, the\n"
    "  operands separated by the delimiter; for read the whole line is the text,\n"
    "  tabs and blanks included. Lines end in LF, CR LF or CR alone. A byte-order\n"
    "  mark at the start is skipped (and, with --csv, written again before the\n"
    "  table). A last line without a newline is a line like the others. Empty\n"
    "  fields after the last column (a spreadsheet's padding) are ignored; an\n"
    "  empty line, or one of empty fields, is no case: it gives an empty output\n"
    "  line. Bytes that are not UTF-8 are written as \\xHH, and standard error\n"
    "  says so (exit status 1). Each input line gives one output line: the\n"
    "  result, or \"error: \" and the message (with --header, the header line\n"
    "  gives the line \"result\"); a line with the wrong number of operands (or,\n"
    "  for format, no 20 hexadecimal digits) gives an error line that says what\n"
    "  was expected. A fault in one line does not touch the next.\n"
    "  With --csv the input is read as CSV too (quoted fields, a field over\n"
    "  several lines), so a spreadsheet's file and stvor-cli's own table (with\n"
    "  --header) are read; an empty record gives none. Every record has the\n"
    "  table's width: a short one is padded with empty fields, and one with more\n"
    "  fields than the header is a fault whose status names the extra fields.\n"
    "\n"
    "Messages: the fault's message as the window shows it, with a full stop\n"
    "appended when its last character is a letter, a digit or any other byte\n"
    "above \".\"; control and format characters of a field's text in it are\n"
    "written as \\r, \\n, \\t, \\xHH or \\uXXXX.\n"
    "\n"
    "Exit status and output:\n"
    "  0  every case gave a result: the results on standard output (one line,\n"
    "     one line per case, or the CSV table); nothing on standard error.\n"
    "  1  a fault (a text that is no number, a division by zero, an invalid\n"
    "     operation, an overflow), or the input could not be read or the output\n"
    "     written (\"stvor-cli: \" and the reason on standard error).\n"
    "     One case given as operands: nothing on standard output; \"stvor-cli: \"\n"
    "     and the message on standard error.\n"
    "     Batch: every line answered on standard output, \"error: \" and the\n"
    "     message in place of each result that failed; standard error empty\n"
    "     (but for a header that names no operand, or input not in UTF-8).\n"
    "     --csv (batch or one case): the whole table on standard output, the\n"
    "     message in the status field; standard error empty.\n"
    "  2  a usage error: nothing on standard output, \"stvor-cli: \", the problem\n"
    "     and the usage on standard error; no input is read, or, for a header or\n"
    "     \"sep=\" line that cannot be used, none after it.\n"
    "\n"
    "Examples:\n"
    "  stvor-cli spacing 30 3 100              10.6\n"
    "  stvor-cli angle 50 20 30 20 10.6        0.2\n"
    "  stvor-cli read 1                        3FFF8000000000000000\n"
    "  stvor-cli format 3FFF8000000000000000   1.0\n"
    "  stvor-cli --decimal-mark , read 1,5     3FFFC000000000000000\n"
    "  stvor-cli --digits 3 spacing 30 3 100   10.630\n"
    "  stvor-cli --digits all spacing 30 3 100  10.6299212598425197\n"
    "  stvor-cli rear-height 20 20 10.6 30     70.7\n"
    "  stvor-cli --points 3 track 30 3 100 50 20 20 10.6\n"
    "  printf '30\\t3\\t100\\n40\\t3\\t100\\n' | stvor-cli spacing\n"
    "  printf '30,3,100\\n30,0,100\\n' | stvor-cli --csv spacing\n"
    "  stvor-cli --csv --header --delimiter ';' spacing < sheet.csv\n";

// STVOR_VERSION has to be a macro that expands to a string literal, because it is joined with its
// neighbours at compile time; a number or a variable would not compile. The blanks around it
// matter as well: a name that touches the closing quote would be read as a suffix of the literal.
constexpr char kVersion[] = "stvor-cli (Stvor) " STVOR_VERSION "\n"
                            "Copyright (C) 2026 The Stvor developers.\n"
                            "License MIT: the licence text comes with the program (LICENSE, or\n"
                            "/usr/share/doc/stvor/copyright in the Debian package).\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n";

// The options each command heeds, as its usage lines name them.
std::string OptionsOf(const Command& command, bool batch) {
    // Each piece ends with a blank, so the caller can put the command's name directly after the
    // returned text, whichever pieces were chosen. For read with one case the whole is
    // "[--decimal-mark C] [--csv [--delimiter C]] ".
    std::string options = "[--decimal-mark C] ";
    // The result of read is a row of hexadecimal digits, not a decimal number, so a count of
    // decimal digits has no meaning for it.
    if (command.name != "read") options += "[--digits N|all] ";
    // One case from the operands reads no input, so the options that describe input (--header,
    // --columns, --encoding) are named for a batch alone. The delimiter stands inside the brackets
    // of --csv for one case, but by itself for a batch, where it also splits plain lines.
    options += batch ? "[--csv] [--header] [--delimiter C] [--columns LIST] [--encoding E] "
                     : "[--csv [--delimiter C]] ";
    // These two tests mirror TrackOptionsProblem, which refuses the same options for other
    // commands. Both places compare the name as text, so a renamed command or an option opened to
    // a further command needs a change in both, or the usage would offer what the check turns
    // down.
    if (command.name == "track") options += "[--points N] [--distance X] ";
    if (command.name == "rear-height") options += "[--angle B] ";
    return options;
}

} // namespace

// Writes the pieces in order and reports nothing itself; the caller has to call Finish on the same
// Output afterwards and return its status, as Run does.
void WriteHelp(Output& out) {
    out.Write(kUsage);
    // kUsage has already ended its own line, so this newline makes the empty line before the
    // explanation.
    out.Write("\n");
    out.Write(kHelp);
}

// Like the help, it leaves the closing of `out` and the exit status to the caller.
void WriteVersion(Output& out) {
    out.Write(kVersion);
}

// `problem` comes without a newline, which is added here, and is written byte for byte. Text taken
// from the user should therefore have gone through DisplayText before, as RunSingle does with an
// operand's error and TrackOptionsProblem with the text of --points; otherwise a control character
// in it would reach the terminal as it is.
void WriteUsageError(std::FILE* err, std::string_view problem, const Command* command) {
    // The message is gathered in one string and written by one call. Standard error is commonly
    // unbuffered, so many small writes could be mixed with those of another process on the same
    // terminal.
    std::string text = "stvor-cli: ";
    text += problem;
    text += '\n';
    // With a command, the two lines show its own two forms, first with operands and then as a
    // batch. For rear-height the first begins "Usage: stvor-cli [--decimal-mark C] [--digits
    // N|all] [--csv [--delimiter C]] [--angle B] rear-height", followed by the names of its
    // operands.
    if (command) {
        text += "Usage: stvor-cli ";
        text += OptionsOf(*command, false);
        text += command->name;
        // The name carries no blank of its own, unlike the text from OptionsOf, so one is needed
        // before the operands.
        text += ' ';
        text += command->operandNames;
        // The newline ends the first form, and seven blanks, the width of "Usage: ", line up the
        // second below it.
        text += "\n       stvor-cli ";
        text += OptionsOf(*command, true);
        text += command->name;
        // A batch takes no operands on the command line, so this note stands where their names
        // would be.
        text += "    (batch: cases from standard input)\n";
    } else {
        // Without a command both general forms are shown, and no options are listed; the hint
        // below leads to them.
        text += kUsage;
    }
    text += "Try 'stvor-cli --help' for more.\n";
    // The length is passed, so a zero byte within `problem` would not cut the message short. The
    // outcome of the write is not looked at: Run and RunSingle return the usage status after this
    // call either way.
    std::fwrite(text.data(), 1, text.size(), err);
}

} // namespace stvor::cli
