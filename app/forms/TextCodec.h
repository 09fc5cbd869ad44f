// The program's few text conversions. The window holds and draws Unicode; the
// calculations see the fields' texts as UTF-8, which carries whatever the user
// typed, Cyrillic included, unchanged under every system code page.
#pragma once

#include <string>
#include <string_view>

namespace stvor::forms {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

} // namespace stvor::forms
