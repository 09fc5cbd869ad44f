/*
 * Writes a Real80 as hexadecimal digits of fixed width and reads such text back. Both directions
 * treat the value as two parts, sign with exponent and then significand, highest digit first.
 */
#include "HexBits.h"

namespace stvor::cli {

namespace {

void AppendHexDigits(std::string& out, uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

void AppendHexBits(std::string& out, Real80 value) {
    AppendHexDigits(out, value.SignExp(), 4);
    AppendHexDigits(out, value.Significand(), 16);
}

std::optional<Real80> ParseHexBits(std::string_view text) {
    if (text.size() != kHexBitsLength) return std::nullopt;
    uint64_t signExp = 0;
    uint64_t significand = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0) return std::nullopt;
        // The first 4 digits fill 16 bits and the other 16 fill 64, so no shift pushes a digit out
        // and the cast below loses nothing.
        uint64_t& part = i < 4 ? signExp : significand;
        part = part << 4 | static_cast<uint64_t>(digit);
    }
    return Real80::FromBits(static_cast<uint16_t>(signExp), significand);
}

} // namespace stvor::cli
