/*
 * Escapes text by taking one character or one undecodable byte at a time off its front, so both
 * loops move on whatever the bytes are. AppendDisplayText also escapes characters that would not
 * show, while AppendNotUtf8Escaped leaves them alone.
 */
#include "DisplayText.h"

#include "CharacterClass.h"

namespace stvor::cli {

namespace {

void AppendHex(std::string& out, char32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The highest digit comes first: for two digits the shift is 4, then 0, so 0x1B gives "1B".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

} // namespace

void AppendDisplayText(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        // Printable ASCII, by far the most of any message, as it is.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            text.remove_prefix(1);
            continue;
        }
        const auto character = stvor::DecodeUtf8(text);
        // Printable ASCII is already gone, so a character of size 1 is a control or DEL. An
        // undecodable byte is escaped alone, and decoding resumes at the byte after it.
        if (!character || character->size == 1) {
            switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += "\\x"; AppendHex(out, c, 2);
            }
            text.remove_prefix(1);
            continue;
        }
        const CharacterKind kind = KindOf(character->code);
        if (kind == CharacterKind::Control || kind == CharacterKind::Format) {
            // The short form has room for four digits only; 0xE0001 takes eight, as \U000E0001.
            if (character->code > 0xFFFF) {
                out += "\\U";
                AppendHex(out, character->code, 8);
            } else {
                out += "\\u";
                AppendHex(out, character->code, 4);
            }
        } else {
            out += text.substr(0, character->size);
        }
        text.remove_prefix(character->size);
    }
}

void AppendNotUtf8Escaped(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const auto character = stvor::DecodeUtf8(text);
        if (character) {
            out += text.substr(0, character->size);
            text.remove_prefix(character->size);
            continue;
        }
        out += "\\x";
        AppendHex(out, static_cast<unsigned char>(text[0]), 2);
        text.remove_prefix(1);
    }
}

std::string DisplayText(std::string_view text) {
    std::string out;
    AppendDisplayText(out, text);
    return out;
}

} // namespace stvor::cli
