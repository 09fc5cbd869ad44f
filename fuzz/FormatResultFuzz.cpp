// FormatResult on arbitrary 10-byte patterns, laid out as in memory (the
// significand, then sign and exponent): every exponent field, unnormals,
// pseudo-denormals, pseudo-infinities and NaNs. An eleventh byte ',' makes
// the decimal mark a comma. It never fails and writes only the four forms:
// zero as "0" mark "0"; INF, -INF or NAN; the fixed form; the exponent form;
// and never a minus sign before a zero.
#include "DecimalMark.h"
#include "FormatResult.h"
#include "FuzzCheck.h"
#include "NumberTextModel.h"
#include <string>

using namespace stvor;
using stvor::fuzz::Bits;
using stvor::fuzz::Quoted;

namespace {

enum class Form { Zero, Infinity, NaN, Fixed, Exponent };

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The form of `text`, checked against its grammar; fails the run otherwise.
Form FormOf(std::string_view text, char mark) {
    const std::string zero = {'0', mark, '0'};
    if (text == zero) return Form::Zero;
    if (text == "INF" || text == "-INF") return Form::Infinity;
    if (text == "NAN") return Form::NaN;

    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    const std::size_t exponentAt = rest.find('E');
    if (exponentAt == std::string_view::npos) {
        // Fixed: "0" or up to ten digits without a leading zero, the mark,
        // one digit; at most ten significant digits.
        const std::size_t markAt = rest.find(mark);
        FUZZ_CHECK(markAt != std::string_view::npos && markAt + 2 == rest.size(),
                   "not one decimal: " + Quoted(text));
        const std::string_view whole = rest.substr(0, markAt);
        FUZZ_CHECK(!whole.empty() && whole.size() <= 10, "integer part: " + Quoted(text));
        FUZZ_CHECK(whole == "0" || whole[0] != '0', "leading zero: " + Quoted(text));
        for (const char c : whole)
            FUZZ_CHECK(IsDigit(c), "integer part: " + Quoted(text));
        FUZZ_CHECK(IsDigit(rest.back()), "decimal: " + Quoted(text));
        std::string significant = std::string(whole == "0" ? "" : whole) + rest.back();
        while (!significant.empty() && significant.back() == '0')
            significant.pop_back();
        FUZZ_CHECK(!significant.empty(), "a signed zero: " + Quoted(text));
        FUZZ_CHECK(significant.size() <= 10, "more than ten digits: " + Quoted(text));
        return Form::Fixed;
    }
    // Exponent: a digit 1-9, perhaps the mark and up to nine digits not
    // ending in 0, "E", and an exponent of at least 10 without leading zero.
    const std::string_view mantissa = rest.substr(0, exponentAt);
    const std::string_view exponent = rest.substr(exponentAt + 1);
    FUZZ_CHECK(!mantissa.empty() && mantissa[0] >= '1' && mantissa[0] <= '9',
               "first digit: " + Quoted(text));
    if (mantissa.size() > 1) {
        FUZZ_CHECK(mantissa[1] == mark && mantissa.size() >= 3 && mantissa.size() <= 11 &&
                       mantissa.back() != '0',
                   "kept digits: " + Quoted(text));
        for (const char c : mantissa.substr(2))
            FUZZ_CHECK(IsDigit(c), "digits: " + Quoted(text));
    }
    FUZZ_CHECK(exponent.size() >= 2 && exponent[0] != '0', "exponent: " + Quoted(text));
    for (const char c : exponent)
        FUZZ_CHECK(IsDigit(c), "exponent: " + Quoted(text));
    return Form::Exponent;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    fuzz::SetCurrentInput(data, size);
    const Real80 value = fuzz::Real80FromBytes(data);
    const char mark = size > 10 && data[10] == ',' ? ',' : '.';
    SetDecimalMark(mark);

    std::string text;
    try {
        text = std::string(FormatResult(value).View());
    } catch (...) {
        fuzz::Fail("FormatResult threw", Bits(value));
    }
    const std::string about = Bits(value) + " written as " + Quoted(text);
    FUZZ_CHECK(text.size() <= 17, about);
    FUZZ_CHECK(text.empty() || text[0] != '-' || value.Sign(), about);

    const Form form = FormOf(text, mark);
    const unsigned exponentField = value.ExponentField();
    if (exponentField == 0) FUZZ_CHECK(form == Form::Zero, about);
    if (exponentField == 0x7FFF) FUZZ_CHECK(form == Form::Infinity || form == Form::NaN, about);
    if (exponentField != 0x7FFF) FUZZ_CHECK(form != Form::Infinity && form != Form::NaN, about);
    if (form == Form::Fixed) FUZZ_CHECK(text.size() <= 13, about);

#if defined(STVOR_HAVE_NUMBER_TEXT_MODEL)
    if (const auto expected = fuzz::FormatResultOnX87(value, mark))
        FUZZ_CHECK(text == *expected, about + ", the x87 steps give " + Quoted(*expected));
#endif
    return 0;
}
