// What the core asks of the compiler beyond standard C++, in one place. Each
// macro has a portable fallback (nothing, or plain C++), so the core builds
// with any C++20 compiler and gives the same bits there; only its speed
// depends on them.
//
// Why the arithmetic asks (the figures are in docs/benchmarks.md): a Real80
// operation is some ninety instructions from unpacking to packing, and what
// decides its pace is that its operands, its flags and its intermediate
// words stay in registers and that no branch depends on the operands'
// values. So the steps of an operation (the finite paths, RoundPack) are
// always inlined into it (STVOR_ALWAYS_INLINE): called, they would pass the
// flags through memory. A body shared by several callers is kept out of line
// (STVOR_NOINLINE) where one copy is enough and a copy in each caller would
// only make the program larger (a 32-bit target has few registers and a
// large inlined operation), or where a rare path must not drag its frame into
// the common one. What is rare (a tie in the rounding, a fault) is also cold
// (STVOR_COLD): laid out apart, and, for the tie, kept a call, so that the
// compiler cannot trade its branch for a select, which would lengthen the
// chain of every rounding.
#pragma once

#include <cstdint>

#if defined(__GNUC__) || defined(__clang__)
#define STVOR_ALWAYS_INLINE [[gnu::always_inline]] inline
#define STVOR_NOINLINE [[gnu::noinline]]
#define STVOR_COLD [[gnu::noinline, gnu::cold]]
#elif defined(_MSC_VER)
#define STVOR_ALWAYS_INLINE __forceinline
#define STVOR_NOINLINE __declspec(noinline)
#define STVOR_COLD __declspec(noinline)
#else
#define STVOR_ALWAYS_INLINE inline
#define STVOR_NOINLINE
#define STVOR_COLD
#endif

namespace stvor::codegen {

// n / d and its remainder, for n / d below 2^32. A 32-bit x86 has this as one
// instruction (DIVL, 64 / 32 bits), which C++ cannot name: it turns a 64-bit
// division into a call of a general routine. Elsewhere plain C++.
inline uint32_t DivideNarrow(uint64_t n, uint32_t d, uint32_t& rem) {
#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
    uint32_t q, r;
    asm("divl %[d]"
        : "=a"(q), "=d"(r)
        : "a"(static_cast<uint32_t>(n)), "d"(static_cast<uint32_t>(n >> 32)), [d] "rm"(d)
        : "cc");
    rem = r;
    return q;
#else
    const auto q = static_cast<uint32_t>(n / d);
    rem = static_cast<uint32_t>(n - uint64_t{q} * d);
    return q;
#endif
}

} // namespace stvor::codegen
