/*
 * Decodes, checks and encodes UTF-8 one character at a time. The check of a whole text walks it by
 * the sizes the decoder returns, and a malformed character is refused, not replaced.
 */
#include "Utf8.h"

namespace stvor {

std::optional<DecodedCharacter> DecodeUtf8(std::string_view text) noexcept {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return DecodedCharacter{lead, 1};
    std::size_t size = 0;
    char32_t code = 0;
    // C0 and C1 could only begin overlong forms of values below 0x80, so starting at C2 spares
    // two-byte characters the later overlong check.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt; // a continuation byte, or a lead no character has
    }
    if (text.size() < size) return std::nullopt;
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte brings six more bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters.
    const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
    return DecodedCharacter{code, size};
}

bool IsUtf8(std::string_view text) noexcept {
    while (!text.empty()) {
        // An ASCII byte is a whole character, so it needs no decoding. Either path removes at
        // least one byte, so the loop ends.
        if (static_cast<unsigned char>(text[0]) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const auto character = DecodeUtf8(text);
        if (!character) return false;
        text.remove_prefix(character->size);
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t code) {
    // The bounds are those of the decoder's overlong check, so a value gets its shortest form:
    // 0x7FF takes two bytes, 0x800 three.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace stvor
