// The fault of a window that the system would not create. It keeps the code
// address that raised it, for the report of a fault that ends the program.
#pragma once

#include "Faults.h"

namespace stvor::forms {

class EWindowError : public stvor::Exception {
public:
    EWindowError(std::string message, const void* address)
        : Exception(std::move(message)), address_(address) {}
    const char* ClassName() const noexcept override { return "EWindowError"; }
    const void* Address() const noexcept { return address_; }

private:
    const void* address_;
};

// Throws EWindowError naming `what` and the system's last error code, with the
// caller's code address.
[[noreturn]] void ThrowWindowError(const char* what);

} // namespace stvor::forms
