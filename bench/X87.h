// The x87 unit as the benchmarks' anchor: a Real80 and a long double hold the
// same ten bytes on x86 hosts, so the two can be compared bit for bit.
#pragma once

#include "Real80.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define STVOR_BENCH_HAS_X87 1
#else
#define STVOR_BENCH_HAS_X87 0
#endif

namespace stvor::bench {

#if STVOR_BENCH_HAS_X87
// Little-endian x87 layout: the significand in bytes 0-7, sign and exponent
// in bytes 8-9, the rest padding.
inline long double ToLongDouble(Real80 x) {
    long double r = 0;
    const uint64_t sig = x.Significand();
    const uint16_t signExp = x.SignExp();
    std::memcpy(&r, &sig, 8);
    std::memcpy(reinterpret_cast<char*>(&r) + 8, &signExp, 2);
    return r;
}

inline Real80 FromLongDouble(long double x) {
    uint64_t sig = 0;
    uint16_t signExp = 0;
    std::memcpy(&sig, &x, 8);
    std::memcpy(&signExp, reinterpret_cast<const char*>(&x) + 8, 2);
    return Real80::FromBits(signExp, sig);
}
#endif

} // namespace stvor::bench
