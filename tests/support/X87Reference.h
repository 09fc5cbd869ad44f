// The host's x87 unit as the reference for Real80: each routine runs one x87
// instruction under control word 0x133F (every exception masked, 64-bit
// significand, to nearest, ties to even) and returns its bits and the
// exception flags it raised. The caller's whole floating-point environment is
// saved before and loaded again after, so the host sees no change.
//
// The routines exist on x86 hosts only, where STVOR_HAVE_X87 is defined; the
// types stand everywhere, so that code naming an operation builds on any host.
#pragma once

#include "LongDouble.h"
#include "Real80.h"
#include <cstdint>
#include <cstring>

namespace stvor::x87 {

struct Outcome {
    Real80 value;
    unsigned flags; // FloatFlag bits, as the status word holds them
};

struct IntegerOutcome {
    int64_t value;
    unsigned flags;
};

enum class Operation { Add, Sub, Mul, Div };

} // namespace stvor::x87

#if defined(__i386__) || defined(__x86_64__)
#define STVOR_HAVE_X87 1

namespace stvor::x87 {

// Each routine is one asm block: it saves the caller's environment, loads
// 0x133F with clear flags, runs the instruction on operands loaded from
// memory, stores the result and the status word, and loads the caller's
// environment again. Loading and storing the 80-bit format raises nothing and
// changes no bit (not even of a signalling NaN or an unsupported encoding), so
// the flags are the instruction's alone. Nothing stays on the register stack
// across the block, which matters because loading the environment also loads
// the tag word.
struct Environment {
    unsigned char bytes[28]; // the 32-bit protected-mode layout, on both widths
};

inline constexpr uint16_t kMaskedControl = 0x133F;

struct Memory80 {
    uint64_t sig;
    uint16_t signExp;
    uint16_t padding[3];
};

inline Memory80 ToMemory(Real80 x) {
    return {x.Significand(), x.SignExp(), {}};
}
inline Real80 FromMemory(const Memory80& x) {
    return Real80::FromBits(x.signExp, x.sig);
}

// The asm block of a routine that reports flags, as described above: `body`
// loads the operands that `...` names, leaves its result in [z] and nothing on
// the register stack.
#define STVOR_X87_MASKED(body, ...)                                                                \
    asm volatile("fnstenv %[env]\n\t"                                                              \
                 "fldcw %[control]\n\t"                                                            \
                 "fnclex\n\t" body "\n\t"                                                          \
                 "fnstsw %[status]\n\t"                                                            \
                 "fldenv %[env]"                                                                   \
                 : [z] "=m"(z), [status] "=m"(status), [env] "=m"(env)                             \
                 : [control] "m"(kMaskedControl), __VA_ARGS__)

// With st(0) = a and st(1) = b, "<op> %st(1), %st" leaves a <op> b in st(0).
// Popping b raises nothing, so the flags are still the operation's.
#define STVOR_X87_BINARY(instruction)                                                              \
    STVOR_X87_MASKED("fldt %[b]\n\t"                                                               \
                     "fldt %[a]\n\t" instruction " %%st(1), %%st\n\t"                              \
                     "fstpt %[z]\n\t"                                                              \
                     "fstp %%st(0)",                                                               \
                     [a] "m"(a), [b] "m"(b))

// FADD, FSUB, FMUL, FDIV on two double-extended operands.
inline Outcome Arithmetic(Operation operation, Real80 operandA, Real80 operandB) {
    const Memory80 a = ToMemory(operandA), b = ToMemory(operandB);
    Memory80 z{};
    uint16_t status = 0;
    Environment env;
    switch (operation) {
    case Operation::Add: STVOR_X87_BINARY("fadd"); break;
    case Operation::Sub: STVOR_X87_BINARY("fsub"); break;
    case Operation::Mul: STVOR_X87_BINARY("fmul"); break;
    case Operation::Div: STVOR_X87_BINARY("fdiv"); break;
    }
    return {FromMemory(z), status & 0x3Fu};
}

#undef STVOR_X87_BINARY

// FRNDINT under rounding to nearest.
inline Outcome RoundToIntegral(Real80 operand) {
    const Memory80 a = ToMemory(operand);
    Memory80 z{};
    uint16_t status = 0;
    Environment env;
    STVOR_X87_MASKED("fldt %[a]\n\t"
                     "frndint\n\t"
                     "fstpt %[z]",
                     [a] "m"(a));
    return {FromMemory(z), status & 0x3Fu};
}

// FISTP m64 under rounding to nearest.
inline IntegerOutcome ToInt64(Real80 operand) {
    const Memory80 a = ToMemory(operand);
    int64_t z = 0;
    uint16_t status = 0;
    Environment env;
    STVOR_X87_MASKED("fldt %[a]\n\t"
                     "fistpll %[z]",
                     [a] "m"(a));
    return {z, status & 0x3Fu};
}

#undef STVOR_X87_MASKED

// FILD m64: exact.
inline Real80 FromInt64(int64_t value) {
    Memory80 z{};
    asm volatile("fildll %[value]\n\t"
                 "fstpt %[z]"
                 : [z] "=m"(z)
                 : [value] "m"(value));
    return FromMemory(z);
}

// a < b as FUCOMI orders; -0 and +0 compare equal. Neither may be a NaN.
inline bool Less(Real80 operandA, Real80 operandB) {
    const Memory80 a = ToMemory(operandA), b = ToMemory(operandB);
    bool below;
    Environment env;
    asm volatile("fnstenv %[env]\n\t"
                 "fldcw %[control]\n\t"
                 "fldt %[b]\n\t"
                 "fldt %[a]\n\t"
                 "fucomip %%st(1), %%st\n\t"
                 "fstp %%st(0)\n\t"
                 "fldenv %[env]"
                 : "=@ccb"(below), [env] "=m"(env)
                 : [a] "m"(a), [b] "m"(b), [control] "m"(kMaskedControl));
    return below;
}

} // namespace stvor::x87

#endif
