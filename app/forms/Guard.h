// Every message that a window of the program handles is handled inside this
// guard: a fault that escapes the handling ends it, its message is shown, and
// the loop goes on. No exception may cross the system's frames that lie
// between the message loop and a window procedure.
#pragma once

#include "Faults.h"

#include <exception>
#include <string_view>
#include <type_traits>

namespace stvor::forms {

// Shows a fault's message through the application's fault display.
void ShowFault(std::string_view message) noexcept;

template <class Handler> auto Guarded(Handler&& handler) noexcept -> decltype(handler()) {
    try {
        return handler();
    } catch (const stvor::Exception& fault) {
        ShowFault(fault.Message());
    } catch (const std::exception& fault) {
        ShowFault(fault.what());
    } catch (...) {
        ShowFault("Unknown fault");
    }
    if constexpr (!std::is_void_v<decltype(handler())>) return {};
}

} // namespace stvor::forms
