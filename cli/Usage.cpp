#include "Usage.h"

#include <string>

namespace stvor::cli {

namespace {

constexpr char kUsage[] =
    "Usage: stvor-cli [--decimal-mark C] [--digits all] [--csv] COMMAND [OPERAND...]\n"
    "       stvor-cli --help | --version\n";

constexpr char kHelp[] =
    "Runs the calculations of Stvor, the leading-line calculator, on the texts\n"
    "that would stand in its fields, and shows the results as the window does.\n"
    "\n"
    "Commands:\n"
    "  spacing RANGE ANGLE DEVIATION\n"
    "      The distance between the two leading marks, km, from the range of the\n"
    "      line (km), the critical horizontal angle (arc minutes) and the allowed\n"
    "      lateral deviation (m).\n"
    "  angle REAR EYE DISTANCE FRONT SPACING\n"
    "      The vertical angle of the leading line, arc minutes, from the height of\n"
    "      the rear mark (m), the height of the observer's eye (m), the distance\n"
    "      from the front mark to the point of observation (km), the height of the\n"
    "      front mark (m) and the distance between the marks (km).\n"
    "  read TEXT\n"
    "      The number that TEXT reads as, in the 80-bit extended format, as 20\n"
    "      upper-case hexadecimal digits: sign and exponent (4), then the\n"
    "      significand (16). \"1\" gives 3FFF8000000000000000.\n"
    "  format HEX20\n"
    "      The result text for the number of those 20 hexadecimal digits (either\n"
    "      case), as the window would show it. Anything else is a usage error.\n"
    "\n"
    "Every operand is taken exactly as a field would hold it: blanks count (\" 7 \"\n"
    "is a text of its own, which reads as 7), so quote operands in the shell.\n"
    "\n"
    "Options:\n"
    "  --decimal-mark C, --decimal-mark=C\n"
    "                    Use the one character C between whole part and fraction,\n"
    "                    in every text read or written: any one character but a\n"
    "                    control character, in UTF-8 like the operands (so a\n"
    "                    middle dot, two bytes, serves). Without it the decimal\n"
    "                    point of the locale is used (LC_ALL, LC_NUMERIC, LANG),\n"
    "                    or \".\" where the locale gives none, one of several\n"
    "                    characters, or one not in UTF-8.\n"
    "  --digits all, --digits=all\n"
    "                    Write the results of spacing, angle and format with all\n"
    "                    eighteen significant digits that are computed before the\n"
    "                    window's cut to one decimal, without rounding them:\n"
    "                    trailing zeros dropped. Fixed form (\"12.0\", \"0.0005\")\n"
    "                    while the value has at most 18 integer digits and at\n"
    "                    most three zeros after the mark before its first digit;\n"
    "                    else the exponent form, E and the power of ten with a\n"
    "                    minus sign when negative (\"1E20\", \"2.5E-7\"). Zero,\n"
    "                    infinities and NaNs are written as without the option.\n"
    "  --csv             Write a CSV table (RFC 4180, records ended by CR LF): a\n"
    "                    header naming the operands in their order, then\n"
    "                    \"result\" and \"status\"; then one record per case with\n"
    "                    its operands as given, the result (empty after a fault)\n"
    "                    and \"ok\" or the message. A field holding a comma (a\n"
    "                    decimal comma, say), a double quote, CR or LF is\n"
    "                    quoted, quotes doubled. Exit status as without it.\n"
    "  -h, --help        Show this text.\n"
    "  --version         Show the name and version.\n"
    "Options come before the command; everything after the command is an operand.\n"
    "\n"
    "Output and exit status:\n"
    "  0  the result and a newline on standard output.\n"
    "  1  a fault (a text that is no number, a division by zero, an invalid\n"
    "     operation, an overflow): nothing on standard output; on standard error\n"
    "     the fault's message as the window shows it, with a full stop appended\n"
    "     when its last character is a letter, a digit or any other byte above\n"
    "     \".\".\n"
    "  2  a usage error: a usage message on standard error.\n"
    "\n"
    "Batch mode:\n"
    "  A command given no operands reads standard input, one case per line, the\n"
    "  operands separated by TAB characters; for read the whole line is the text,\n"
    "  tabs and blanks included. One CR at the end of a line is dropped, so CR LF\n"
    "  files work. A last line without a newline is a line like the others; an\n"
    "  input that ends in a newline has no empty line after it, but an empty line\n"
    "  inside it is a case of one empty operand. Each input line gives one output\n"
    "  line: the result, or \"error: \" and the message as above; a line with the\n"
    "  wrong number of operands (or, for format, no 20 hexadecimal digits) gives\n"
    "  an error line that says what was expected. A fault in one line does not\n"
    "  touch the next. Exit status 1 if any line failed, else 0 (also for an\n"
    "  empty input, which gives no output).\n"
    "\n"
    "Examples:\n"
    "  stvor-cli spacing 30 3 100              10.6\n"
    "  stvor-cli angle 50 20 30 20 10.6        0.2\n"
    "  stvor-cli read 1                        3FFF8000000000000000\n"
    "  stvor-cli format 3FFF8000000000000000   1.0\n"
    "  stvor-cli --decimal-mark , read 1,5     3FFFC000000000000000\n"
    "  printf '30\\t3\\t100\\n40\\t3\\t100\\n' | stvor-cli spacing\n"
    "  printf '30\\t3\\t100\\n40\\t3\\t100\\n' | stvor-cli --csv spacing > table.csv\n"
    "  stvor-cli --digits all spacing 30 3 100  10.6299212598425197\n";

} // namespace

void WriteHelp(std::FILE* out) {
    std::fputs(kUsage, out);
    std::fputs("\n", out);
    std::fputs(kHelp, out);
}

void WriteUsageError(std::FILE* err, std::string_view problem, const Command* command) {
    std::string text = "stvor-cli: ";
    text += problem;
    text += '\n';
    if (command) {
        text += "Usage: stvor-cli [--decimal-mark C] ";
        text += command->name;
        text += ' ';
        text += command->operandNames;
        text += "\n       stvor-cli [--decimal-mark C] ";
        text += command->name;
        text += "    (batch: cases from standard input)\n";
    } else {
        text += kUsage;
    }
    text += "Try 'stvor-cli --help' for more.\n";
    std::fwrite(text.data(), 1, text.size(), err);
}

} // namespace stvor::cli
