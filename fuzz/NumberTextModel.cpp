#include "NumberTextModel.h"

#if defined(__i386__) || defined(__x86_64__)
#include "PowerOfTen.h"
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
struct PowerTables {
    Real80 small[32];
    Real80 medium[16];
    Real80 large[10];

    PowerTables() {
        for (int k = 0; k < 32; ++k)
            small[k] = Power(k);
        for (int k = 0; k < 16; ++k)
            medium[k] = Power(32 * k);
        for (int k = 0; k < 10; ++k)
            large[k] = Power(512 * k);
    }
    static Real80 Power(int n) {
        const std::string text = "1e" + std::to_string(n);
        return x87::FromLongDouble(std::strtold(text.c_str(), nullptr));
    }
};

const PowerTables& Tables() {
    static const PowerTables tables;
    return tables;
}

// One instruction on the unit; its flags are ORed into `flags`.
Real80 Do(x87::Operation operation, Real80 a, Real80 b, unsigned& flags) {
    const x87::Outcome outcome = x87::Arithmetic(operation, a, b);
    flags |= outcome.flags;
    return outcome.value;
}

// Scaling by 10^n in the three table steps, each one rounded operation.
// |n| <= 5119.
Real80 Scale(Real80 x, int n, unsigned& flags) {
    if (n == 0) return x;
    const PowerTables& tables = Tables();
    const int m = std::abs(n);
    const x87::Operation operation = n > 0 ? x87::Operation::Mul : x87::Operation::Div;
    x = Do(operation, x, tables.small[m % 32], flags);
    if ((m / 32) % 16 != 0) x = Do(operation, x, tables.medium[(m / 32) % 16], flags);
    if (m / 512 != 0) x = Do(operation, x, tables.large[m / 512], flags);
    return x;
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
        accumulator = Do(x87::Operation::Mul, accumulator, ten, flags);
        accumulator = Do(x87::Operation::Add, accumulator, x87::FromInt64(c - '0'), flags);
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
    const std::string zero = {'0', mark, '0'};
    const unsigned exponentField = value.ExponentField();
    const uint64_t sig = value.Significand();
    const bool integerBit = (sig >> 63) != 0;
    if (exponentField == 0) return zero;
    if (exponentField == 0x7FFF) {
        if (sig == uint64_t{1} << 63 || !integerBit) return value.Sign() ? "-INF" : "INF";
        return "NAN";
    }
    if (!integerBit) return std::nullopt;

    // Eighteen digits.
    const int e = static_cast<int>(exponentField) - 16383;
    int p = ((e * 19728) >> 16) + 1; // the shift rounds towards minus infinity
    unsigned flags = 0;
    const Real80 magnitude = value.Sign() ? -value : value;
    Real80 x = x87::RoundToIntegral(Scale(magnitude, 18 - p, flags)).value;
    if (!x87::Less(x, x87::FromInt64(1000000000000000000))) {
        x = Do(x87::Operation::Div, x, x87::FromInt64(10), flags);
        ++p;
    }
    const int64_t n = x87::ToInt64(x).value;
    if (n < 0 || n >= 1000000000000000000) return std::nullopt; // not eighteen digits
    std::string digits = std::to_string(n);
    digits.insert(0, 18 - digits.size(), '0');
    // The cut, half away from zero on the eighteen digits.
    const int k = std::min(p + 1, 10);
    if (k < 0) return zero;
    std::string kept = digits.substr(0, static_cast<std::size_t>(k));
    if (digits[static_cast<std::size_t>(k)] >= '5') {
        int i = k - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            kept = "1";
            ++p;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    if (kept.empty()) return zero;

    std::string text = value.Sign() ? "-" : "";
    if (p > 10) {
        text += kept[0];
        if (kept.size() > 1) text += mark + kept.substr(1);
        text += 'E' + std::to_string(p - 1);
        return text;
    }
    if (p <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < p; ++i)
            text +=
                static_cast<std::size_t>(i) < kept.size() ? kept[static_cast<std::size_t>(i)] : '0';
    }
    text += mark;
    text += p >= 0 && static_cast<std::size_t>(p) < kept.size() ? kept[static_cast<std::size_t>(p)]
                                                                : '0';
    return text;
}

#endif

} // namespace stvor::fuzz
