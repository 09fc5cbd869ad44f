/*
 * Runs the tasks in index order on the caller's thread, starting no other.
 */
#include "Parallel.h"

namespace stvor::cli {

std::size_t ConcurrentTasks() {
    return 1;
}

void RunTogether(std::size_t count, const std::function<void(std::size_t)>& task) {
    for (std::size_t i = 0; i < count; ++i)
        task(i);
}

} // namespace stvor::cli
