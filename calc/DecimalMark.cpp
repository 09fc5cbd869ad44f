#include "DecimalMark.h"

#include "Utf8.h"

#include <algorithm>

namespace stvor {

namespace {
// Written only by the user-interface thread between two messages and read by
// the conversions on that same thread, so it needs no lock.
char markBytes[kMaxDecimalMarkBytes] = {'.'};
std::size_t markSize = 1;
} // namespace

std::size_t OneUtf8CharacterLength(std::string_view utf8) noexcept {
    const auto character = DecodeUtf8(utf8);
    if (!character || character->size != utf8.size()) return 0;
    // A control character would make a number text nobody can see.
    if (character->code < 0x20 || character->code == 0x7F) return 0;
    return character->size;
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
