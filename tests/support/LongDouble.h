// A Real80 as the host's long double and back, where the long double is the
// x87 format itself (x86 with GCC, clang or mingw): the same ten bytes,
// significand first, then sign and exponent, both little-endian. There the
// tests, fuzzers and benchmarks hand our bits to the x87 unit, to strtold and
// to printf, and take theirs back. STVOR_LONG_DOUBLE_IS_X87 says whether the
// host has it.
#pragma once

#include "Real80.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define STVOR_LONG_DOUBLE_IS_X87 1
#else
#define STVOR_LONG_DOUBLE_IS_X87 0
#endif

#if STVOR_LONG_DOUBLE_IS_X87
namespace stvor {

inline long double ToLongDouble(Real80 x) {
    unsigned char bytes[sizeof(long double)] = {};
    const uint64_t sig = x.Significand();
    const uint16_t signExp = x.SignExp();
    std::memcpy(bytes, &sig, 8);
    std::memcpy(bytes + 8, &signExp, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline Real80 FromLongDouble(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    uint64_t sig;
    uint16_t signExp;
    std::memcpy(&sig, bytes, 8);
    std::memcpy(&signExp, bytes + 8, 2);
    return Real80::FromBits(signExp, sig);
}

} // namespace stvor
#endif
