#include "ModuleFileName.h"

namespace stvor::forms {

namespace {
// A path of the system is at most this long, with its terminating zero.
constexpr DWORD kLongestPath = 32768;
} // namespace

std::wstring ModuleFileName(HMODULE module, DWORD firstSize) {
    // A buffer too small is filled to the brim and the copy is cut: grow it
    // until the whole name and its terminating zero fit.
    std::wstring path(firstSize > 0 ? firstSize : 1, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(module, path.data(), size);
        if (length == 0) return {};
        if (length < size) {
            path.resize(length);
            return path;
        }
        if (size >= kLongestPath) return {};
        path.resize(size * 2);
    }
}

std::wstring FileNamePart(const std::wstring& path) {
    const auto slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace stvor::forms
