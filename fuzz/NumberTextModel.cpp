#include "NumberTextModel.h"

#if defined(__i386__) || defined(__x86_64__)
#include "PowerOfTen.h"
#include "X87FormatResult.h"
#include "X87Reference.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#endif

namespace stvor::fuzz {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<NumberText> ScanNumberText(std::string_view text, char mark) {
    NumberText number;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

    // The mantissa: digits, then perhaps the mark and more digits; at least
    // one digit or the mark.
    const std::size_t mantissaStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == mark) {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        number.fractionDigits = static_cast<long long>(i - fractionStart);
    }
    if (i == mantissaStart) return std::nullopt;
    number.digits = text.substr(mantissaStart, i - mantissaStart); // the mark included

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int exponent = 0;
        // Digits are taken only while the value so far is below 500; the next
        // one is then no part of the number, so the text fails below.
        while (i < text.size() && IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        number.exponent = negativeExponent ? -exponent : exponent;
    }

    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size()) return std::nullopt;
    return number;
}

#if defined(STVOR_HAVE_NUMBER_TEXT_MODEL)

namespace {

// The Real80 nearest to each power, as the host's correctly rounding
// conversion gives it.
x87::PowerTables MakeTables() {
    auto power = [](int n) {
        const std::string text = "1e" + std::to_string(n);
        return FromLongDouble(std::strtold(text.c_str(), nullptr));
    };
    x87::PowerTables tables;
    for (int k = 0; k < 32; ++k)
        tables.small[k] = power(k);
    for (int k = 0; k < 16; ++k)
        tables.medium[k] = power(32 * k);
    for (int k = 0; k < 10; ++k)
        tables.large[k] = power(512 * k);
    return tables;
}

const x87::PowerTables& Tables() {
    static const x87::PowerTables tables = MakeTables();
    return tables;
}

Real80 Scale(Real80 x, int n, unsigned& flags) {
    return x87::ScaleOnX87(x, n, Tables(), flags);
}

} // namespace

ExpectedReading ReadNumberOnX87(std::string_view text, char mark) {
    const std::optional<NumberText> number = ScanNumberText(text, mark);
    if (!number) return {};

    unsigned flags = 0;
    const Real80 ten = x87::FromInt64(10);
    Real80 accumulator;
    for (const char c : number->digits) {
        if (c == mark) continue;
        accumulator = x87::Do(x87::Operation::Mul, accumulator, ten, flags);
        accumulator = x87::Do(x87::Operation::Add, accumulator, x87::FromInt64(c - '0'), flags);
    }
    const long long scale = number->exponent - number->fractionDigits;
    if (scale < -kMaxDecimalScale) {
        // Beyond the tables: the value is left open, but an overflow of the
        // digits themselves still fails.
        if (flags & (kInvalid | kOverflow)) return {};
        return {ExpectedReading::Kind::AnyNumber, number->negative ? -Real80() : Real80()};
    }
    Real80 value = Scale(accumulator, static_cast<int>(scale), flags);
    if (flags & (kInvalid | kOverflow)) return {};
    if (number->negative) value = -value;
    return {ExpectedReading::Kind::Number, value};
}

std::optional<std::string> FormatResultOnX87(Real80 value, char mark) {
    return x87::FormatResultOnX87(value, std::string_view(&mark, 1), Tables());
}

#endif

} // namespace stvor::fuzz
