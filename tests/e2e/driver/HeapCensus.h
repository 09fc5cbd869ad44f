#pragma once
#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace e2e {

// What the heaps of a process hold at one moment: blocks in use, and their
// bytes as asked for, summed over every heap the process has.
struct HeapCounts {
    std::uint32_t valid;
    std::uint32_t heaps;
    std::uint64_t busyBlocks;
    std::uint64_t busyBytes;
};

// The section through which the probe hands its counts to the driver.
inline void heapCensusSectionName(DWORD processId, wchar_t (&name)[64]) {
    std::swprintf(name, 64, L"Local\\StvorHeapCensus-%lu", static_cast<unsigned long>(processId));
}

// Counts the heaps of a running program of the same bitness by loading the
// probe into it on a thread of its own; the program goes on undisturbed.
// Throws std::runtime_error when the count cannot be taken.
HeapCounts heapCensus(HANDLE process, DWORD processId);

} // namespace e2e
