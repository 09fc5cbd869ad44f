// The program's title: the label of its taskbar button and the caption of
// every fault box, derived once from the executable's file name.
#pragma once

#include <string>

namespace stvor::forms {

// From a file name in the ANSI code page: what follows the last backslash,
// cut at its first full stop, every character but the first in lower case
// (CharLowerA, so the letters of the ANSI code page count).
std::string TitleFromFileName(std::string fileName);

// The title of the running executable: its full name (GetModuleFileNameA,
// 256 characters), converted from the OEM to the ANSI code page in place,
// then TitleFromFileName.
std::string ExecutableTitle();

} // namespace stvor::forms
