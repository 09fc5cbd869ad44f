// Real80 arithmetic on arbitrary operand bits against the host's x87 unit.
// The first byte chooses the operation, the next twenty are the operands a
// and b as they stand in memory (significand, then sign and exponent; missing
// bytes are zero). Every encoding is fair: denormals, pseudo-denormals,
// unnormals, pseudo-infinities, signalling and quiet NaNs. Bits and flags must
// be the unit's; the trapping operators must throw exactly the fault that the
// unit's flags trap, or give the masked result.
#include "Faults.h"
#include "FuzzCheck.h"
#include "Real80.h"
#include "X87Reference.h"
#include <cstring>
#include <string>

using namespace stvor;
using stvor::fuzz::Bits;

namespace {

// Zero, denormal, pseudo-denormal, normal or infinity: what the unit orders.
bool IsOrdered(Real80 x) {
    const bool integerBit = (x.Significand() >> 63) != 0;
    if (x.ExponentField() == 0) return true;
    if (x.ExponentField() == 0x7FFF) return x.Significand() == uint64_t{1} << 63;
    return integerBit;
}

#if defined(STVOR_HAVE_X87)

// The exception flags as the unit names them, for failure messages.
std::string Flags(unsigned flags) {
    std::string text;
    const struct {
        unsigned flag;
        const char* name;
    } kNames[] = {{kInvalid, "I"},  {kDenormal, "D"},  {kZeroDivide, "Z"},
                  {kOverflow, "O"}, {kUnderflow, "U"}, {kInexact, "P"}};
    for (const auto& name : kNames)
        if (flags & name.flag) text += name.name;
    return text.empty() ? "-" : text;
}

const char* const kOperationNames[] = {"Add", "Sub", "Mul", "Div"};
const x87::Operation kOperations[] = {x87::Operation::Add, x87::Operation::Sub, x87::Operation::Mul,
                                      x87::Operation::Div};

Real80 Masked(int index, Real80 a, Real80 b, unsigned& flags) {
    switch (index) {
    case 0: return masked::Add(a, b, flags);
    case 1: return masked::Sub(a, b, flags);
    case 2: return masked::Mul(a, b, flags);
    default: return masked::Div(a, b, flags);
    }
}

Real80 Trapping(int index, Real80 a, Real80 b) {
    switch (index) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    default: return a / b;
    }
}

void CheckMasked(int index, Real80 a, Real80 b) {
    unsigned flags = 0;
    const Real80 got = Masked(index, a, b, flags);
    const x87::Outcome unit = x87::Arithmetic(kOperations[index], a, b);
    FUZZ_CHECK(got == unit.value && flags == unit.flags,
               std::string(kOperationNames[index]) + " " + Bits(a) + " " + Bits(b) + " gives " +
                   Bits(got) + " " + Flags(flags) + ", the x87 " + Bits(unit.value) + " " +
                   Flags(unit.flags));
}

void CheckTrapping(int index, Real80 a, Real80 b) {
    const x87::Outcome unit = x87::Arithmetic(kOperations[index], a, b);
    const char* expected = nullptr;
    if (unit.flags & kInvalid)
        expected = "EInvalidOp";
    else if (unit.flags & kZeroDivide)
        expected = "EZeroDivide";
    else if (unit.flags & kOverflow)
        expected = "EOverflow";
    const std::string about = std::string("trapping ") + kOperationNames[index] + " " + Bits(a) +
                              " " + Bits(b) + ", the x87 " + Bits(unit.value) + " " +
                              Flags(unit.flags);
    try {
        const Real80 got = Trapping(index, a, b);
        FUZZ_CHECK(expected == nullptr, about + ": gave " + Bits(got) + " and no fault");
        FUZZ_CHECK(got == unit.value, about + ": gave " + Bits(got));
    } catch (const EMathError& fault) {
        FUZZ_CHECK(expected != nullptr && std::string(fault.ClassName()) == expected,
                   about + ": threw " + fault.ClassName());
    } catch (...) {
        fuzz::Fail("a trapping operation threw something other than an arithmetic fault", about);
    }
}

#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::SetCurrentInput(data, size);
    uint8_t bytes[20] = {};
    std::memcpy(bytes, data + 1, std::min<std::size_t>(size - 1, sizeof bytes));
    const Real80 a = fuzz::Real80FromBytes(bytes);
    const Real80 b = fuzz::Real80FromBytes(bytes + 10);
    const int operation = data[0] % 12;

#if defined(STVOR_HAVE_X87)
    if (operation < 4) {
        CheckMasked(operation, a, b);
    } else if (operation < 8) {
        CheckTrapping(operation - 4, a, b);
    } else if (operation == 8) {
        unsigned flags = 0;
        const Real80 got = masked::RoundToIntegral(a, flags);
        const x87::Outcome unit = x87::RoundToIntegral(a);
        FUZZ_CHECK(got == unit.value && flags == unit.flags,
                   "RoundToIntegral " + Bits(a) + " gives " + Bits(got) + " " + Flags(flags) +
                       ", the x87 " + Bits(unit.value) + " " + Flags(unit.flags));
    } else if (operation == 9) {
        unsigned flags = 0;
        const int64_t got = masked::ToInt64(a, flags);
        const x87::IntegerOutcome unit = x87::ToInt64(a);
        FUZZ_CHECK(got == unit.value && flags == unit.flags,
                   "ToInt64 " + Bits(a) + " gives " + std::to_string(got) + " " + Flags(flags) +
                       ", the x87 " + std::to_string(unit.value) + " " + Flags(unit.flags));
    } else if (operation == 10) {
        const auto integer = static_cast<int64_t>(a.Significand());
        FUZZ_CHECK(FromInt64(integer) == x87::FromInt64(integer),
                   "FromInt64 " + std::to_string(integer) + " gives " + Bits(FromInt64(integer)));
    } else if (IsOrdered(a) && IsOrdered(b)) {
        FUZZ_CHECK(Less(a, b) == x87::Less(a, b), "Less " + Bits(a) + " " + Bits(b));
    }
#else
    // Without the unit, still run every operation for the sanitizers.
    unsigned flags = 0;
    masked::Add(a, b, flags);
    masked::Sub(a, b, flags);
    masked::Mul(a, b, flags);
    masked::Div(a, b, flags);
    masked::RoundToIntegral(a, flags);
    masked::ToInt64(a, flags);
    if (IsOrdered(a) && IsOrdered(b)) Less(a, b);
    (void)operation;
#endif
    return 0;
}
