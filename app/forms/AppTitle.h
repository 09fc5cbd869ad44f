// The program's title: the label of its taskbar button and the caption of
// every fault box, derived once from the executable's file name.
#pragma once

#include <cstddef>
#include <string>

namespace stvor::forms {

// The longest title, in characters.
inline constexpr std::size_t kMaxTitleCharacters = 255;

// From a full file name: what follows the last backslash, cut at its first
// full stop, every character but the first in lower case (the system's
// lower-casing, so every script's capitals count), at most
// kMaxTitleCharacters characters. A character outside the basic plane, two
// UTF-16 units, counts as one and is never split.
std::wstring TitleFromFileName(std::wstring fileName);

// The title of the running executable, from its full file name as the system
// holds it, however long.
std::wstring ExecutableTitle();

} // namespace stvor::forms
