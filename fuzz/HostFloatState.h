// The host's own floating-point setting and flags. The core computes in
// software and must leave them exactly as it found them: a program that links
// it may depend on its own rounding mode, precision or traps.
#pragma once

#include <cfenv>
#include <cstdint>
#include <string>

namespace stvor::fuzz {

struct HostFloatState {
    unsigned x87Control = 0; // control word (x86 only)
    unsigned x87Flags = 0;   // exception flags of the status word (x86 only)
    unsigned sseControl = 0; // MXCSR, flags included (x86 only)
    int rounding = 0;        // fegetround
    int raised = 0;          // fetestexcept(FE_ALL_EXCEPT)

    static HostFloatState Capture() {
        HostFloatState state;
#if defined(__i386__) || defined(__x86_64__)
        uint16_t control;
        uint16_t status;
        asm volatile("fnstcw %0" : "=m"(control) : : "memory");
        asm volatile("fnstsw %0" : "=m"(status) : : "memory");
        state.x87Control = control;
        state.x87Flags = status & 0x3F;
#if defined(__SSE__)
        uint32_t mxcsr;
        asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
        state.sseControl = mxcsr;
#endif
#endif
        state.rounding = std::fegetround();
        state.raised = std::fetestexcept(FE_ALL_EXCEPT);
        return state;
    }

    friend bool operator==(const HostFloatState&, const HostFloatState&) = default;

    std::string Describe() const {
        return "x87 control " + std::to_string(x87Control) + ", x87 flags " +
               std::to_string(x87Flags) + ", MXCSR " + std::to_string(sseControl) + ", rounding " +
               std::to_string(rounding) + ", raised " + std::to_string(raised);
    }
};

} // namespace stvor::fuzz
