// The one reading and writing of UTF-8 in the program: the encoding of every field text,
// of the decimal mark and of what the command line reads and writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace stvor {

struct DecodedCharacter {
    char32_t code;
    std::size_t size; // bytes of it in the text, 1 to 4
};

// The well-formed UTF-8 character at the start of `text`; none for an empty
// text, a byte that begins no character, an overlong form, a surrogate, a
// value beyond U+10FFFF or a character cut short.
std::optional<DecodedCharacter> DecodeUtf8(std::string_view text) noexcept;

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text) noexcept;

// `code`, a Unicode scalar value, appended to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

} // namespace stvor
