/*
 * Turns a path into a title in a fixed order: directory off, extension off, length limited, case
 * lowered. For example, C:\Tools\STVOR.v2.EXE becomes STVOR and then Stvor.
 */
#include "AppTitle.h"

#include "ModuleFileName.h"
#include "TextCodec.h"

#include <windows.h>

namespace stvor::forms {

namespace {

// The UTF-16 units of the character that starts at `at`.
std::size_t CharacterUnits(const std::wstring& text, std::size_t at) {
    // A lead surrogate at the very end counts as one unit, so stepping by this result never passes
    // the end of the text.
    return IsLeadSurrogate(text[at]) && at + 1 < text.size() ? 2 : 1;
}

} // namespace

std::wstring TitleFromFileName(std::wstring fileName) {
    fileName = FileNamePart(fileName);
    if (const auto dot = fileName.find(L'.'); dot != std::wstring::npos) fileName.erase(dot);

    std::size_t end = 0;
    for (std::size_t characters = 0; end < fileName.size() && characters < kMaxTitleCharacters;
         ++characters)
        end += CharacterUnits(fileName, end);
    fileName.erase(end);

    if (!fileName.empty()) {
        // The first character may be a surrogate pair, so lower-casing starts after one or two
        // units.
        const std::size_t first = CharacterUnits(fileName, 0);
        if (fileName.size() > first)
            CharLowerBuffW(fileName.data() + first, static_cast<DWORD>(fileName.size() - first));
    }
    return fileName;
}

std::wstring ExecutableTitle() {
    return TitleFromFileName(ModuleFileName(nullptr));
}

} // namespace stvor::forms
