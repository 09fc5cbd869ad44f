// The full file name of a loaded module, as the system holds it.
#pragma once

#include <windows.h>

#include <string>

namespace stvor::forms {

// The full path of `module` (nullptr: the executable), whatever its length
// and script; empty when the system gives none.
std::wstring ModuleFileName(HMODULE module);

// What follows the last backslash of a path.
std::wstring FileNamePart(const std::wstring& path);

} // namespace stvor::forms
