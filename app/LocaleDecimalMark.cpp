#include "LocaleDecimalMark.h"

#include "DecimalMark.h"
#include "forms/TextCodec.h"

#include <windows.h>

#include <string_view>

namespace {

using stvor::forms::IsLeadSurrogate;
using stvor::forms::IsTrailSurrogate;

// Whether a wide text is exactly one character: one unit that is no
// surrogate, or one pair of them.
bool IsOneCharacter(std::wstring_view text) {
    if (text.size() == 1) return !IsLeadSurrogate(text[0]) && !IsTrailSurrogate(text[0]);
    return text.size() == 2 && IsLeadSurrogate(text[0]) && IsTrailSurrogate(text[1]);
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
    if (!IsOneCharacter(text) || !stvor::SetDecimalMark(stvor::forms::Utf8FromWide(text)))
        stvor::SetDecimalMark('.');
}

void RereadDecimalMark() {
    SetThreadLocale(LOCALE_USER_DEFAULT);
    ReadDecimalMark();
}
