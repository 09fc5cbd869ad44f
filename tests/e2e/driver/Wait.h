#pragma once
#include <functional>

namespace e2e {

// How long the driver waits for a state it expects before it calls its
// absence a failure. Long: on a loaded machine of two cores another build can
// keep the program from running for seconds, and no wait lasts longer than
// it takes the state to come.
inline constexpr unsigned patienceMs = 20000;

// Polls a condition every few milliseconds until it holds or the time is up.
// Everything the driver waits for is another process reacting to input, so
// waiting on the observable result is both faster and surer than sleeping.
bool waitUntil(const std::function<bool()>& condition, unsigned timeoutMs = patienceMs);

} // namespace e2e
