// The program's few text conversions. The window holds and draws Unicode; the
// calculations see the fields' texts as UTF-8, which carries whatever the user
// typed, Cyrillic included, unchanged under every system code page.
#pragma once

#include <string>
#include <string_view>

namespace stvor::forms {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// A character beyond the basic plane takes two UTF-16 units, a lead and a
// trail; a text is cut only where no pair is split.
constexpr bool IsLeadSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsTrailSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace stvor::forms
