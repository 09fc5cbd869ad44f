#include "PowerOfTen.h"

#include "CodeGeneration.h"
#include "Real80MulDiv.h"
#include "WideInt.h"

#include <array>
#include <cstdlib>

namespace stvor {

namespace powers_of_ten {

// Each entry is the exact power rounded once, to nearest with ties to even, to
// a 64-bit significand (10^0 .. 10^27 are exact). The definitions below are
// printed, verbatim, by the generator in tests/calc/PowerOfTenTest.cpp
// (PowerOfTenTables.DISABLED_PrintsTheTables) from exact integer powers,
// never by multiplying rounded ones; the test beside it recomputes every
// entry the same way and compares.

constexpr Real80 kSmall[32] = {
    Real80::FromBits(0x3FFF, 0x8000000000000000), // 1e0
    Real80::FromBits(0x4002, 0xA000000000000000), // 1e1
    Real80::FromBits(0x4005, 0xC800000000000000), // 1e2
    Real80::FromBits(0x4008, 0xFA00000000000000), // 1e3
    Real80::FromBits(0x400C, 0x9C40000000000000), // 1e4
    Real80::FromBits(0x400F, 0xC350000000000000), // 1e5
    Real80::FromBits(0x4012, 0xF424000000000000), // 1e6
    Real80::FromBits(0x4016, 0x9896800000000000), // 1e7
    Real80::FromBits(0x4019, 0xBEBC200000000000), // 1e8
    Real80::FromBits(0x401C, 0xEE6B280000000000), // 1e9
    Real80::FromBits(0x4020, 0x9502F90000000000), // 1e10
    Real80::FromBits(0x4023, 0xBA43B74000000000), // 1e11
    Real80::FromBits(0x4026, 0xE8D4A51000000000), // 1e12
    Real80::FromBits(0x402A, 0x9184E72A00000000), // 1e13
    Real80::FromBits(0x402D, 0xB5E620F480000000), // 1e14
    Real80::FromBits(0x4030, 0xE35FA931A0000000), // 1e15
    Real80::FromBits(0x4034, 0x8E1BC9BF04000000), // 1e16
    Real80::FromBits(0x4037, 0xB1A2BC2EC5000000), // 1e17
    Real80::FromBits(0x403A, 0xDE0B6B3A76400000), // 1e18
    Real80::FromBits(0x403E, 0x8AC7230489E80000), // 1e19
    Real80::FromBits(0x4041, 0xAD78EBC5AC620000), // 1e20
    Real80::FromBits(0x4044, 0xD8D726B7177A8000), // 1e21
    Real80::FromBits(0x4048, 0x878678326EAC9000), // 1e22
    Real80::FromBits(0x404B, 0xA968163F0A57B400), // 1e23
    Real80::FromBits(0x404E, 0xD3C21BCECCEDA100), // 1e24
    Real80::FromBits(0x4052, 0x84595161401484A0), // 1e25
    Real80::FromBits(0x4055, 0xA56FA5B99019A5C8), // 1e26
    Real80::FromBits(0x4058, 0xCECB8F27F4200F3A), // 1e27
    Real80::FromBits(0x405C, 0x813F3978F8940984), // 1e28
    Real80::FromBits(0x405F, 0xA18F07D736B90BE5), // 1e29
    Real80::FromBits(0x4062, 0xC9F2C9CD04674EDF), // 1e30
    Real80::FromBits(0x4065, 0xFC6F7C4045812296), // 1e31
};

constexpr Real80 kMedium[16] = {
    Real80::FromBits(0x3FFF, 0x8000000000000000), // 1e0
    Real80::FromBits(0x4069, 0x9DC5ADA82B70B59E), // 1e32
    Real80::FromBits(0x40D3, 0xC2781F49FFCFA6D5), // 1e64
    Real80::FromBits(0x413D, 0xEFB3AB16C59B14A3), // 1e96
    Real80::FromBits(0x41A8, 0x93BA47C980E98CE0), // 1e128
    Real80::FromBits(0x4212, 0xB616A12B7FE617AA), // 1e160
    Real80::FromBits(0x427C, 0xE070F78D3927556B), // 1e192
    Real80::FromBits(0x42E7, 0x8A5296FFE33CC930), // 1e224
    Real80::FromBits(0x4351, 0xAA7EEBFB9DF9DE8E), // 1e256
    Real80::FromBits(0x43BB, 0xD226FC195C6A2F8C), // 1e288
    Real80::FromBits(0x4426, 0x81842F29F2CCE376), // 1e320
    Real80::FromBits(0x4490, 0x9FA42700DB900AD2), // 1e352
    Real80::FromBits(0x44FA, 0xC4C5E310AEF8AA17), // 1e384
    Real80::FromBits(0x4564, 0xF28A9C07E9B09C59), // 1e416
    Real80::FromBits(0x45CF, 0x957A4AE1EBF7F3D4), // 1e448
    Real80::FromBits(0x4639, 0xB83ED8DC0795A262), // 1e480
};

constexpr Real80 kLarge[10] = {
    Real80::FromBits(0x3FFF, 0x8000000000000000), // 1e0
    Real80::FromBits(0x46A3, 0xE319A0AEA60E91C7), // 1e512
    Real80::FromBits(0x4D48, 0xC976758681750C17), // 1e1024
    Real80::FromBits(0x53ED, 0xB2B8353B3993A7E4), // 1e1536
    Real80::FromBits(0x5A92, 0x9E8B3B5DC53D5DE5), // 1e2048
    Real80::FromBits(0x6137, 0x8CA554C020A1F0A6), // 1e2560
    Real80::FromBits(0x67DB, 0xF9895D25D88B5A8B), // 1e3072
    Real80::FromBits(0x6E80, 0xDD5DC8A2BF27F3F8), // 1e3584
    Real80::FromBits(0x7525, 0xC46052028A20979B), // 1e4096
    Real80::FromBits(0x7BCA, 0xAE3511626ED559F0), // 1e4608
};

} // namespace powers_of_ten

namespace {

// The reciprocals of the tables' significands, for dividing by them without
// a division instruction.
template <std::size_t N> constexpr std::array<uint64_t, N> Reciprocals(const Real80 (&table)[N]) {
    std::array<uint64_t, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = wide::Reciprocal(table[i].Significand());
    return r;
}

constexpr auto kSmallReciprocals = Reciprocals(powers_of_ten::kSmall);
constexpr auto kMediumReciprocals = Reciprocals(powers_of_ten::kMedium);
constexpr auto kLargeReciprocals = Reciprocals(powers_of_ten::kLarge);

// x / entry through the entry's reciprocal, which the masked division has
// no place for: the one step that goes below the masked operations. One copy
// of the division in the code, called by each step, as an inlined Real80
// operation is large on a 32-bit target.
STVOR_NOINLINE Real80 DivideByEntry(Real80 x, Real80 entry, uint64_t reciprocal, unsigned& flags) {
    return arithmetic::Div(x, entry, reciprocal, flags);
}

} // namespace

Real80 ScaleByPowerOfTen(Real80 x, int n, unsigned& flags) {
    using namespace powers_of_ten;
    // Beyond the tables a factor would be read from past their end: a caller
    // that asks for it is wrong, and the program stops here.
    if (n < -kMaxDecimalScale || n > kMaxDecimalScale) [[unlikely]]
        std::abort();
    const bool up = n > 0;
    const unsigned m = up ? static_cast<unsigned>(n) : 0u - static_cast<unsigned>(n);
    // Smallest factor first, each step rounded once. A factor whose index is 0
    // is one, and scaling by one changes no bit, so that step is left out.
    const unsigned small = m % 32, medium = (m / 32) % 16, large = m / 512;
    if (up) {
        if (small != 0) x = masked::Mul(x, kSmall[small], flags);
        if (medium != 0) x = masked::Mul(x, kMedium[medium], flags);
        if (large != 0) x = masked::Mul(x, kLarge[large], flags);
    } else {
        if (small != 0) x = DivideByEntry(x, kSmall[small], kSmallReciprocals[small], flags);
        if (medium != 0) x = DivideByEntry(x, kMedium[medium], kMediumReciprocals[medium], flags);
        if (large != 0) x = DivideByEntry(x, kLarge[large], kLargeReciprocals[large], flags);
    }
    return x;
}

} // namespace stvor
