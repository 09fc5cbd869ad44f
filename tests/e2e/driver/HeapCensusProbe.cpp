// A probe that the end-to-end driver loads into the running program to count
// what its heaps hold: every heap of the process walked block by block, the
// blocks in use and their bytes written to a shared section named after the
// process. It refuses to stay loaded, so each load counts afresh and leaves
// nothing of its own behind.
#include <windows.h>

#include "HeapCensus.h"

namespace {

void countHeaps(e2e::HeapCounts& counts) {
    HANDLE heaps[256];
    const DWORD total = GetProcessHeaps(256, heaps);
    const DWORD walked = total < 256 ? total : 256;
    for (DWORD h = 0; h < walked; ++h) {
        if (!HeapLock(heaps[h])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[h], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                ++counts.busyBlocks;
                counts.busyBytes += entry.cbData;
            }
        HeapUnlock(heaps[h]);
    }
    counts.heaps = total;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t name[64];
    e2e::heapCensusSectionName(GetCurrentProcessId(), name);
    HANDLE section = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
    if (section) {
        if (auto* counts = static_cast<e2e::HeapCounts*>(
                MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, sizeof(e2e::HeapCounts)))) {
            e2e::HeapCounts found{};
            countHeaps(found);
            found.valid = 1;
            *counts = found;
            UnmapViewOfFile(counts);
        }
        CloseHandle(section);
    }
    return FALSE; // counted; not to stay
}
