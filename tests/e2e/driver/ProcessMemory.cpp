/*
 * Queries the counters in their extended form, since PrivateUsage is missing from the plain
 * structure, and turns a failed query into an exception.
 */
#include "ProcessMemory.h"

#include <psapi.h>

#include <stdexcept>

namespace e2e {

ProcessMemory processMemory(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        throw std::runtime_error("no memory counters for the process");
    return {counters.PrivateUsage, counters.PagefileUsage, counters.WorkingSetSize};
}

} // namespace e2e
