// A second, independent reading of the number-text rules, for the fuzz
// targets to hold the core against: the accepted text by a plain scan, and
// the value and the result text step by step on the host's x87 unit, each
// rounded operation done by the unit itself.
#pragma once

#include "Real80.h"
#include <optional>
#include <string>
#include <string_view>

namespace stvor::fuzz {

// The parts of a text that the number rules accept.
struct NumberText {
    bool negative = false;
    std::string_view digits; // every mantissa digit, those after the mark included
    long long fractionDigits = 0;
    int exponent = 0; // with its sign
};

// Empty when `text` breaks the rules of the accepted text (blanks, sign,
// mantissa, exponent below 5000, blanks, end); overflow is not seen here.
std::optional<NumberText> ScanNumberText(std::string_view text, char mark);

#if defined(__i386__) || defined(__x86_64__)
#define STVOR_HAVE_NUMBER_TEXT_MODEL 1

struct ExpectedReading {
    enum class Kind {
        Number,     // exactly `value`
        NotANumber, // the conversion fault
        AnyNumber,  // a scale below the tables' reach: the value is the core's choice,
                    // but not its sign and not whether it fails
    };
    Kind kind = Kind::NotANumber;
    Real80 value;
};

ExpectedReading ReadNumberOnX87(std::string_view text, char mark);

// The result text; empty for an unnormal (integer bit clear, exponent field
// neither 0 nor 32767), whose text the rules leave open.
std::optional<std::string> FormatResultOnX87(Real80 value, char mark);

#endif

} // namespace stvor::fuzz
