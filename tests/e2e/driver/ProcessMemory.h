#pragma once
#include <windows.h>

#include <cstddef>

namespace e2e {

// What the system charges another process for its memory at one moment.
struct ProcessMemory {
    std::size_t privateBytes;  // committed private memory (PrivateUsage)
    std::size_t pagefileBytes; // PagefileUsage
    std::size_t workingSetBytes;
};

// Throws std::runtime_error when the system does not answer for the process.
ProcessMemory processMemory(HANDLE process);

} // namespace e2e
