// The result text of a Real80 once more, its arithmetic done on the host's
// x87 unit: the decimal exponent estimated from the binary one, the scaling
// by powers of ten in their three table steps, the rounding to an integer and
// the one repair when the estimate was one too small, each one instruction
// rounded once; then the cut to the result's decimals and significant
// digits, half away from zero, on the eighteen digits, and the text. The
// rules' numbers are the core's own constants (DecimalDigits.h), so that a
// change of the result's form is made once; the steps are this file's own.
// The powers of ten are handed in, so that each user takes them from a
// source of its own.
#pragma once

#include "DecimalDigits.h"
#include "Real80.h"
#include "X87Reference.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stvor::x87 {

// Each entry the Real80 nearest to its power.
struct PowerTables {
    Real80 small[32];  // 10^k
    Real80 medium[16]; // 10^(32k)
    Real80 large[10];  // 10^(512k)
};

} // namespace stvor::x87

#if defined(STVOR_HAVE_X87)

namespace stvor::x87 {

// One instruction on the unit; its flags are ORed into `flags`.
inline Real80 Do(Operation operation, Real80 a, Real80 b, unsigned& flags) {
    const Outcome outcome = Arithmetic(operation, a, b);
    flags |= outcome.flags;
    return outcome.value;
}

// Scaling by 10^n in the three table steps, each one rounded operation, a
// step whose index is 0 left out. |n| <= 5119.
inline Real80 ScaleOnX87(Real80 x, int n, const PowerTables& tables, unsigned& flags) {
    if (n == 0) return x;
    const int m = n < 0 ? -n : n;
    const Operation operation = n > 0 ? Operation::Mul : Operation::Div;
    if (m % 32 != 0) x = Do(operation, x, tables.small[m % 32], flags);
    if ((m / 32) % 16 != 0) x = Do(operation, x, tables.medium[(m / 32) % 16], flags);
    if (m / 512 != 0) x = Do(operation, x, tables.large[m / 512], flags);
    return x;
}

// The eighteen digits of a finite nonzero normal value's magnitude, most
// significant first, and p, so that |v| is about 0.d1...d18 * 10^p. Empty if
// the steps do not give eighteen digits.
struct EighteenDigits {
    std::string digits;
    int p = 0;
};

inline std::optional<EighteenDigits> EighteenDigitsOnX87(Real80 value, const PowerTables& tables) {
    const int e = static_cast<int>(value.ExponentField()) - 16383;
    int p = ((e * 19728) >> 16) + 1; // the shift rounds towards minus infinity
    unsigned flags = 0;
    const Real80 magnitude = value.Sign() ? -value : value;
    Real80 x =
        x87::RoundToIntegral(ScaleOnX87(magnitude, kComputedDigits - p, tables, flags)).value;
    if (!x87::Less(x, x87::FromInt64(1000000000000000000))) {
        x = Do(Operation::Div, x, x87::FromInt64(10), flags);
        ++p;
    }
    const int64_t n = x87::ToInt64(x).value;
    if (n < 0 || n >= 1000000000000000000) return std::nullopt;
    std::string digits = std::to_string(n);
    digits.insert(0, kComputedDigits - digits.size(), '0');
    return EighteenDigits{digits, p};
}

// The result text; empty for an unnormal (integer bit clear, exponent field
// neither 0 nor 32767), whose text the rules leave open.
inline std::optional<std::string> FormatResultOnX87(Real80 value, std::string_view mark,
                                                    const PowerTables& tables) {
    const std::string zero =
        "0" + std::string(mark) + std::string(static_cast<std::size_t>(kResultDecimals), '0');
    const unsigned exponentField = value.ExponentField();
    const uint64_t sig = value.Significand();
    const bool integerBit = (sig >> 63) != 0;
    if (exponentField == 0) return zero;
    if (exponentField == 0x7FFF) {
        if (sig == uint64_t{1} << 63 || !integerBit) return value.Sign() ? "-INF" : "INF";
        return "NAN";
    }
    if (!integerBit) return std::nullopt;

    const std::optional<EighteenDigits> eighteen = EighteenDigitsOnX87(value, tables);
    if (!eighteen) return std::nullopt;
    const std::string& digits = eighteen->digits;
    int p = eighteen->p;
    // The cut, half away from zero on the eighteen digits.
    const int k = std::min(p + kResultDecimals, kResultSignificantDigits);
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
    if (p > kResultFixedIntegerDigits) {
        text += kept[0];
        if (kept.size() > 1) text += std::string(mark) + kept.substr(1);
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
    for (int i = p; i < p + kResultDecimals; ++i)
        text += i >= 0 && static_cast<std::size_t>(i) < kept.size()
                    ? kept[static_cast<std::size_t>(i)]
                    : '0';
    return text;
}

} // namespace stvor::x87

#endif
