#include "DecimalSetting.h"
#include "Wait.h"

#include <tlhelp32.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

constexpr const wchar_t* internationalKey = L"Control Panel\\International";

std::wstring lowerCase(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(towlower(c));
    return s;
}

// The load address of the module named `name` in another process, or 0.
std::uintptr_t moduleBaseIn(DWORD processId, const std::wstring& name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    std::uintptr_t base = 0;
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        if (lowerCase(entry.szModule) == name)
            base = reinterpret_cast<std::uintptr_t>(entry.modBaseAddr);
    CloseHandle(snapshot);
    return base;
}

// SetLocaleInfoW in this process, and a check that the module that holds it
// sits at the same address in the other one, so the address is valid there.
std::uintptr_t setLocaleInfoAddressFor(DWORD processId) {
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    auto function = reinterpret_cast<std::uintptr_t>(GetProcAddress(kernel32, "SetLocaleInfoW"));
    HMODULE holder = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(function), &holder);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(holder, path, MAX_PATH);
    std::wstring name = path;
    name = lowerCase(name.substr(name.find_last_of(L"\\/") + 1));
    if (moduleBaseIn(processId, name) != reinterpret_cast<std::uintptr_t>(holder))
        throw std::runtime_error("the locale module is loaded elsewhere in the program");
    return function;
}

void put32(std::vector<unsigned char>& code, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        code.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

std::wstring userDecimal() {
    wchar_t value[16] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, internationalKey, L"sDecimal", RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS)
        return L"";
    return value;
}

void setUserDecimal(const std::wstring& mark) {
    const auto bytes = static_cast<DWORD>((mark.size() + 1) * sizeof(wchar_t));
    if (RegSetKeyValueW(HKEY_CURRENT_USER, internationalKey, L"sDecimal", REG_SZ, mark.c_str(),
                        bytes) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write the decimal symbol");
}

void announceRegionalChange() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, patienceMs, &result);
}

void setDecimalInsideProcess(HANDLE process, DWORD processId, const std::wstring& mark) {
    const std::uintptr_t function = setLocaleInfoAddressFor(processId);
    // One page in the program: the mark as a wide string, then a thread
    // routine that calls SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL,
    // mark) and returns its result.
    void* page =
        VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    if (!page) throw std::runtime_error("cannot allocate in the program");
    const auto base = reinterpret_cast<std::uintptr_t>(page);
    const std::uintptr_t textAt = base, codeAt = base + 64;
    std::vector<unsigned char> code;
    code.push_back(0x68);
    put32(code, static_cast<std::uint32_t>(textAt)); // push mark
    code.push_back(0x6A);
    code.push_back(LOCALE_SDECIMAL); // push LCTYPE
    code.push_back(0x68);
    put32(code, LOCALE_USER_DEFAULT); // push LCID
    code.push_back(0xB8);
    put32(code, static_cast<std::uint32_t>(function)); // mov eax, fn
    code.push_back(0xFF);
    code.push_back(0xD0); // call eax
    code.push_back(0xC2);
    code.push_back(0x04);
    code.push_back(0x00); // ret 4
    WriteProcessMemory(process, reinterpret_cast<void*>(textAt), mark.c_str(),
                       (mark.size() + 1) * sizeof(wchar_t), nullptr);
    WriteProcessMemory(process, reinterpret_cast<void*>(codeAt), code.data(), code.size(), nullptr);
    FlushInstructionCache(process, reinterpret_cast<void*>(codeAt), code.size());
    HANDLE thread = CreateRemoteThread(
        process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(codeAt), nullptr, 0, nullptr);
    if (!thread) throw std::runtime_error("cannot start a thread in the program");
    // The page holds the thread's code: it is freed only once the thread has
    // ended. A thread that does not end in time keeps it, a page lost in the
    // program rather than code pulled from under a running thread.
    const bool ended = WaitForSingleObject(thread, patienceMs) == WAIT_OBJECT_0;
    DWORD succeeded = 0;
    if (ended) GetExitCodeThread(thread, &succeeded);
    CloseHandle(thread);
    if (!ended) throw std::runtime_error("the thread setting the decimal symbol did not end");
    VirtualFreeEx(process, page, 0, MEM_RELEASE);
    if (!succeeded) throw std::runtime_error("SetLocaleInfoW failed inside the program");
}

UserDecimalOverride::UserDecimalOverride(const std::wstring& mark) : former_(userDecimal()) {
    setUserDecimal(mark);
}

UserDecimalOverride::~UserDecimalOverride() {
    setUserDecimal(former_.empty() ? L"." : former_);
}

} // namespace e2e
