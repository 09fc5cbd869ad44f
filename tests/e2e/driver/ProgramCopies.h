#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace e2e {

// The longest full path from which the system here starts a program: Wine
// refuses one of 260 characters and more (MAX_PATH with its terminating zero).
inline constexpr std::size_t longestStartablePath = 259;

// Copies the program at `program` to `relativePath` under a folder of the
// case's own inside the build tree, over the copy of an earlier run; the
// copy's Windows path. With
// `fullLength`, folders are put between so that the copy's full path has
// exactly that many characters.
std::wstring copyOfProgram(const std::wstring& program, const char* caseName,
                           std::wstring_view relativePath, std::size_t fullLength = 0);

} // namespace e2e
