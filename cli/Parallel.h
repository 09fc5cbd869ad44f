// Tasks run side by side where the platform gives threads for it: a batch
// of a million lines is answered in pieces on several processors. Where it
// does not (Node's WebAssembly) or need not (Windows), ParallelSerial.cpp
// runs them one after the other; cli/CMakeLists.txt chooses.
#pragma once

#include <cstddef>
#include <functional>

namespace stvor::cli {

// How many tasks RunTogether runs at once: 1 where there are no threads.
std::size_t ConcurrentTasks();

// Runs task(0) to task(count - 1), side by side where it can, and returns
// when all have ended. A task must not throw.
void RunTogether(std::size_t count, const std::function<void(std::size_t)>& task);

} // namespace stvor::cli
