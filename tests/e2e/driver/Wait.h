#pragma once
#include <functional>

namespace e2e {

// Polls a condition every few milliseconds until it holds or the time is up.
// Everything the driver waits for is another process reacting to input, so
// waiting on the observable result is both faster and surer than sleeping.
bool waitUntil(const std::function<bool()>& condition, unsigned timeoutMs = 3000);

} // namespace e2e
