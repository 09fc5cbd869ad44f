#include "HeapCensus.h"
#include "Wait.h"

#include "Program.h"

#include <stdexcept>
#include <string>

namespace e2e {

HeapCounts heapCensus(HANDLE process, DWORD processId) {
    wchar_t name[64];
    heapCensusSectionName(processId, name);
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(HeapCounts), name);
    if (!section) throw std::runtime_error("cannot make the census section");
    auto* counts = static_cast<HeapCounts*>(
        MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HeapCounts)));
    if (!counts) {
        CloseHandle(section);
        throw std::runtime_error("cannot map the census section");
    }
    *counts = HeapCounts{};

    // The probe's path in the program, and a thread there that loads it:
    // LoadLibraryW takes one argument, as a thread routine does, and sits at
    // the same address in every process of the session.
    const std::wstring probe = windowsPath(STVOR_HEAP_CENSUS_PROBE);
    const SIZE_T bytes = (probe.size() + 1) * sizeof(wchar_t);
    void* remote =
        VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    std::string failure;
    if (!remote) failure = "cannot allocate in the program";
    HANDLE thread = nullptr;
    if (failure.empty()) {
        WriteProcessMemory(process, remote, probe.c_str(), bytes, nullptr);
        auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
        thread = CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr);
        if (!thread) failure = "cannot start a thread in the program";
    }
    if (thread) {
        // The path is freed only once the thread that reads it has ended.
        if (WaitForSingleObject(thread, patienceMs) == WAIT_OBJECT_0)
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        else
            failure = "the census thread did not end";
        CloseHandle(thread);
    } else if (remote) {
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    const HeapCounts found = *counts;
    UnmapViewOfFile(counts);
    CloseHandle(section);
    if (failure.empty() && !found.valid) failure = "the probe gave no count";
    if (!failure.empty()) throw std::runtime_error(failure);
    return found;
}

} // namespace e2e
