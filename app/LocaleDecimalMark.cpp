#include "LocaleDecimalMark.h"

#include "DecimalMark.h"
#include "forms/TextCodec.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace {

using stvor::forms::IsLeadSurrogate;
using stvor::forms::IsTrailSurrogate;

// Whether a wide text is whole characters: every surrogate one of a pair. A
// lone one has no UTF-8 form (the conversion would put U+FFFD in its place,
// a character the user never chose).
bool IsWholeCharacters(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsTrailSurrogate(text[i])) return false;
        if (IsLeadSurrogate(text[i])) {
            if (i + 1 == text.size() || !IsTrailSurrogate(text[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

} // namespace

void ReadDecimalMark() {
    // Asked in Unicode, the symbol is the very character the user chose; the
    // ANSI form would be only what the system's code page can hold of it.
    // The buffer holds more than any symbol the regional settings allow
    // (three characters); a longer one fails the call and so gives "." too.
    wchar_t symbol[8] = {};
    const int count = GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, symbol, 8);
    const std::wstring_view text =
        count > 0 ? std::wstring_view(symbol, static_cast<std::size_t>(count - 1))
                  : std::wstring_view();
    // The core's rule decides (one character, no control; else the full
    // stop); a text that is no UTF-8 counts as none.
    stvor::SetDecimalMarkFromLocale(IsWholeCharacters(text) ? stvor::forms::Utf8FromWide(text)
                                                            : std::string());
}

void RereadDecimalMark() {
    SetThreadLocale(LOCALE_USER_DEFAULT);
    ReadDecimalMark();
}
