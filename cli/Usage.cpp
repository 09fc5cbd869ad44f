#include "Usage.h"

#include <string>

namespace stvor::cli {

namespace {

constexpr char kUsage[] = "Usage: stvor-cli [OPTION...] COMMAND [OPERAND...]\n"
                          "       stvor-cli --help | --version\n";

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
    "                    several characters, one not in UTF-8, or one refused.\n"
    "  --digits N, --digits=N\n"
    "                    Write the results of spacing, angle, format, track and\n"
    "                    rear-height with N\n"
    "                    digits (1 to 18) instead of the window's one decimal:\n"
    "                    exactly N after the mark in the fixed form, trailing\n"
    "                    zeros kept (\"10.63\"), N significant digits in the\n"
    "                    exponent form, used beyond ten integer digits (\"1.20E10\"),\n"
    "                    rounded half away from zero from the same eighteen digits\n"
    "                    as the window's result. Where the fixed form would show\n"
    "                    more than those eighteen digits, fewer decimals are shown.\n"
    "  --digits all, --digits=all\n"
    "                    Write those eighteen significant digits without rounding\n"
    "                    them: trailing zeros dropped. Fixed form (\"12.0\",\n"
    "                    \"0.0005\") while the value has at most 18 integer digits\n"
    "                    and at most three zeros after the mark before its first\n"
    "                    digit; else the exponent form, E and the power of ten with\n"
    "                    a minus sign when negative (\"1E20\", \"2.5E-7\"). Zero,\n"
    "                    infinities and NaNs are written as without the option.\n"
    "  --csv             Read and write CSV tables (RFC 4180, records ended by\n"
    "                    CR LF): a header naming the operands in their order, then\n"
    "                    \"result\" and \"status\"; then one record per case with its\n"
    "                    operands as given, the result (empty after a fault) and\n"
    "                    \"ok\" or the message. A field holding the delimiter (a\n"
    "                    decimal comma, say), a double quote, CR or LF is quoted,\n"
    "                    quotes doubled.\n"
    "  --delimiter C     The field separator of a batch's input and of the CSV\n"
    "                    output: TAB (the default; also \"TAB\"), \";\" or \",\" (the\n"
    "                    default with --csv).\n"
    "  --header          The first input line names the columns. If it names every\n"
    "                    operand as the CSV header does (range, angle, deviation;\n"
    "                    rear, eye, distance, front, spacing; any order, any case),\n"
    "                    the operands are taken from those columns and the others\n"
    "                    are ignored; else the first fields are the operands.\n"
    "  --points N        track: N even steps to the range (1 to 100000; 10).\n"
    "  --distance X      track: a point at the distance X as well, as in the\n"
    "                    window's field of the point of observation.\n"
    "  --angle B         rear-height: the vertical angle asked for (2).\n"
    "  -h, --help        Show this text.\n"
    "  --version         Show the name, version and licence.\n"
    "\n"
    "Batch mode:\n"
    "  A command given no operands reads standard input, one case per line, the\n"
    "  operands separated by the delimiter; for read the whole line is the text,\n"
    "  tabs and blanks included. A UTF-8 byte-order mark at the start is skipped.\n"
    "  One CR at the end of a line is dropped, so CR LF files work. A last line\n"
    "  without a newline is a line like the others. An empty line is no case: it\n"
    "  gives an empty output line. Each input line gives one output line: the\n"
    "  result, or \"error: \" and the message (with --header, the header line\n"
    "  gives the line \"result\"); a line with the wrong number of operands (or,\n"
    "  for format, no 20 hexadecimal digits) gives an error line that says what\n"
    "  was expected. A fault in one line does not touch the next.\n"
    "  With --csv the input is read as CSV too (quoted fields, CR LF, a field\n"
    "  over several lines), so a spreadsheet's file and stvor-cli's own table\n"
    "  (with --header) are read; an empty line gives no record, and a record with\n"
    "  too many or too few fields keeps them all, in order, before its status.\n"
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
    "     message in place of each result that failed; standard error empty.\n"
    "     --csv (batch or one case): the whole table on standard output, the\n"
    "     message in the status field; standard error empty.\n"
    "  2  a usage error: nothing on standard output, \"stvor-cli: \", the problem\n"
    "     and the usage on standard error; no input is read.\n"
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

constexpr char kVersion[] = "stvor-cli (Stvor) " STVOR_VERSION "\n"
                            "Copyright (C) 2026 The Stvor developers.\n"
                            "License MIT: the licence text comes with the program (LICENSE, or\n"
                            "/usr/share/doc/stvor/copyright in the Debian package).\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n";

// The options each command heeds, as its usage lines name them.
std::string OptionsOf(const Command& command, bool batch) {
    std::string options = "[--decimal-mark C] ";
    if (command.name != "read") options += "[--digits N|all] ";
    options += batch ? "[--csv] [--header] [--delimiter C] " : "[--csv [--delimiter C]] ";
    if (command.name == "track") options += "[--points N] [--distance X] ";
    if (command.name == "rear-height") options += "[--angle B] ";
    return options;
}

} // namespace

void WriteHelp(Output& out) {
    out.Write(kUsage);
    out.Write("\n");
    out.Write(kHelp);
}

void WriteVersion(Output& out) {
    out.Write(kVersion);
}

void WriteUsageError(std::FILE* err, std::string_view problem, const Command* command) {
    std::string text = "stvor-cli: ";
    text += problem;
    text += '\n';
    if (command) {
        text += "Usage: stvor-cli ";
        text += OptionsOf(*command, false);
        text += command->name;
        text += ' ';
        text += command->operandNames;
        text += "\n       stvor-cli ";
        text += OptionsOf(*command, true);
        text += command->name;
        text += "    (batch: cases from standard input)\n";
    } else {
        text += kUsage;
    }
    text += "Try 'stvor-cli --help' for more.\n";
    std::fwrite(text.data(), 1, text.size(), err);
}

} // namespace stvor::cli
