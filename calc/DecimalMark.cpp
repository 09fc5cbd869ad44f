#include "DecimalMark.h"

#include <algorithm>

namespace stvor {

namespace {
// Written only by the user-interface thread between two messages and read by
// the conversions on that same thread, so it needs no lock.
char markBytes[kMaxDecimalMarkBytes] = {'.'};
std::size_t markSize = 1;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
} // namespace

std::size_t OneUtf8CharacterLength(std::string_view utf8) noexcept {
    if (utf8.empty()) return 0;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    std::size_t size = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        size = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
    } else {
        return 0; // a continuation byte, or a lead that no character has
    }
    if (utf8.size() != size) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (!IsContinuation(byte)) return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters;
    // a control character would make a number text nobody can see.
    const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    if (code < 0x20 || code == 0x7F) return 0;
    return size;
}

std::string_view DecimalMark() noexcept {
    return {markBytes, markSize};
}

bool SetDecimalMark(std::string_view utf8) noexcept {
    const std::size_t size = OneUtf8CharacterLength(utf8);
    if (size == 0) return false;
    // As many bytes as `utf8` has, which is `size`: so the compiler sees
    // that the copy from a one-byte source reads one byte (GCC 14 would
    // otherwise fear a read of up to four beyond it).
    std::copy_n(utf8.data(), utf8.size(), markBytes);
    markSize = size;
    return true;
}

void SetDecimalMarkFromLocale(std::string_view symbol) noexcept {
    if (!SetDecimalMark(symbol)) SetDecimalMark('.');
}

} // namespace stvor
