// The full file name of a loaded module, as the system holds it.
#pragma once

#include <windows.h>

#include <string>

namespace stvor::forms {

// The full path of `module` (nullptr: the executable), whatever its length
// and script; empty when the system gives none. The buffer starts at
// `firstSize` characters and grows as the name needs.
std::wstring ModuleFileName(HMODULE module, DWORD firstSize = MAX_PATH);

// What follows the last backslash of a path.
std::wstring FileNamePart(const std::wstring& path);

} // namespace stvor::forms
