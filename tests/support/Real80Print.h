// How the Real80 tests show numbers and flags: sign, hex exponent field and
// hex significand ("+3FFF.8000000000000000"), flags by their x87 names; and
// the masked software operation that stands for an x87 one.
#pragma once

#include "Real80.h"
#include "X87Reference.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace stvor {

inline std::string Bits(Real80 x) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%04X.%016llX", x.Sign() ? '-' : '+',
                  static_cast<unsigned>(x.ExponentField()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

inline std::string FlagNames(unsigned flags) {
    static const char* const kNames[] = {"IE", "DE", "ZE", "OE", "UE", "PE"};
    std::string text;
    for (unsigned bit = 0; bit < 6; ++bit) {
        if (!(flags & (1u << bit))) continue;
        if (!text.empty()) text += ' ';
        text += kNames[bit];
    }
    return text.empty() ? "-" : text;
}

// GoogleTest prints Real80 values in failure messages through this.
inline void PrintTo(Real80 x, std::ostream* os) {
    *os << Bits(x);
}

// The software counterpart of x87::Arithmetic: ORs its flags into `flags`.
inline Real80 Masked(x87::Operation op, Real80 a, Real80 b, unsigned& flags) {
    switch (op) {
    case x87::Operation::Add: return masked::Add(a, b, flags);
    case x87::Operation::Sub: return masked::Sub(a, b, flags);
    case x87::Operation::Mul: return masked::Mul(a, b, flags);
    case x87::Operation::Div: return masked::Div(a, b, flags);
    }
    return Real80();
}

} // namespace stvor
