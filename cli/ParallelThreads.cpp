#include "Parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace stvor::cli {

std::size_t ConcurrentTasks() {
    // A few are enough to hide the reading and writing; more would take
    // processors that other work on the machine wants.
    constexpr std::size_t kMost = 4;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMost);
}

void RunTogether(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::vector<std::thread> threads;
    threads.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t i = 1; i < count; ++i)
        threads.emplace_back(task, i);
    if (count > 0) task(0);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace stvor::cli
