// The trapping operators against the masked operations, which the
// differential test holds to the x87 unit: where the masked flags hold no
// trapped condition the operator gives the same bits, and otherwise it throws
// the fault of the first trapped condition (invalid, then division by zero,
// then overflow). Operands from every class, NaNs of both signs among them,
// since the difference takes a NaN subtrahend as given.
#include "Faults.h"
#include "Real80.h"
#include "Real80Print.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace stvor {
namespace {

Real80 RandomOperand(std::mt19937_64& random) {
    const uint16_t sign = (random() & 1) ? 0x8000 : 0;
    const uint64_t sig = random();
    switch (random() % 10) {
    case 0: return Real80::FromBits(sign | 0x7FFF, 0xC000000000000000 | (sig >> 2)); // quiet NaN
    case 1: return Real80::FromBits(sign | 0x7FFF, 0xC000000000000000);              // same payload
    case 2:
        return Real80::FromBits(sign | 0x7FFF, 0x8000000000000000 | (sig >> 3) | 1); // signalling
    case 3: return Real80::FromBits(sign | 0x7FFF, 0x8000000000000000);              // infinity
    case 4: return Real80::FromBits(sign, 0);                                        // zero
    case 5: return Real80::FromBits(sign, sig >> 1);                                 // denormal
    case 6: return Real80::FromBits(sign | 0x7FFE, sig | 0x8000000000000000); // near overflow
    case 7: return Real80::FromBits(sign | 0x3FFF, sig & 0x7FFFFFFFFFFFFFFF); // unnormal
    default:
        return Real80::FromBits(sign | static_cast<uint16_t>(0x3FF0 + random() % 32),
                                sig | 0x8000000000000000);
    }
}

// The class name of what `operation` threw, or "none" with the result.
struct Outcome {
    std::string fault;
    Real80 value;
};
template <class Operation> Outcome RunOperation(Operation operation) {
    try {
        return {"none", operation()};
    } catch (const Exception& fault) {
        return {fault.ClassName(), Real80()};
    }
}

std::string ExpectedFault(unsigned flags) {
    if (flags & kInvalid) return "EInvalidOp";
    if (flags & kZeroDivide) return "EZeroDivide";
    if (flags & kOverflow) return "EOverflow";
    return "none";
}

TEST(Real80Operators, AgreeWithTheMaskedOperationsOrThrowTheirTrap) {
    struct Operation {
        const char* symbol;
        Real80 (*masked)(Real80, Real80, unsigned&);
        Real80 (*trapping)(Real80, Real80);
    };
    const Operation operations[] = {
        {"+", &masked::Add, [](Real80 a, Real80 b) { return a + b; }},
        {"-", &masked::Sub, [](Real80 a, Real80 b) { return a - b; }},
        {"*", &masked::Mul, [](Real80 a, Real80 b) { return a * b; }},
        {"/", &masked::Div, [](Real80 a, Real80 b) { return a / b; }},
    };
    std::mt19937_64 random(42);
    for (const Operation& op : operations) {
        int failures = 0;
        for (int i = 0; i < 50000 && failures < 10; ++i) {
            const Real80 a = RandomOperand(random), b = RandomOperand(random);
            unsigned flags = 0;
            const Real80 expected = op.masked(a, b, flags);
            const auto [fault, z] = RunOperation([&] { return op.trapping(a, b); });
            const std::string expectedFault = ExpectedFault(flags);
            if (fault == expectedFault && (fault != "none" || z == expected)) continue;
            ++failures;
            ADD_FAILURE() << Bits(a) << ' ' << op.symbol << ' ' << Bits(b)
                          << "\n  masked:   " << Bits(expected) << "  " << FlagNames(flags)
                          << " -> " << expectedFault
                          << "\n  trapping: " << (fault == "none" ? Bits(z) : std::string("-"))
                          << " " << fault;
        }
    }
}

} // namespace
} // namespace stvor
