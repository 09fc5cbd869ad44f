/*
 * Raises a failed window creation as an exception, reading the error code before building the
 * message can change it.
 */
#include "WindowError.h"

#include <windows.h>

namespace stvor::forms {

// If inlined, the return address would belong to the caller's own caller.
__attribute__((noinline)) void ThrowWindowError(const char* what) {
    const DWORD error = GetLastError();
    std::string message = "Cannot create ";
    message += what;
    message += " (system error " + std::to_string(error) + ")";
    throw EWindowError(std::move(message), __builtin_return_address(0));
}

} // namespace stvor::forms
