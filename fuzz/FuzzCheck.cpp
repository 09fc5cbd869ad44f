/*
 * Keeps a view of the input under test so that a failed check can print it in hexadecimal and
 * abort. A target hands over its input before its first check, because the report reads whatever
 * was registered last. The other two helpers turn raw bytes into a Real80 and make text printable.
 */
#include "FuzzCheck.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace stvor::fuzz {

namespace {
const uint8_t* currentData = nullptr;
std::size_t currentSize = 0;

constexpr char kHexDigits[] = "0123456789ABCDEF";
} // namespace

// Only the pointer is kept, so the buffer must stay alive and unchanged while checks run.
void SetCurrentInput(const uint8_t* data, std::size_t size) {
    currentData = data;
    currentSize = size;
}

void Fail(std::string_view what, std::string_view detail) {
    std::string input;
    for (std::size_t i = 0; i < currentSize; ++i) {
        input += kHexDigits[currentData[i] >> 4];
        input += kHexDigits[currentData[i] & 0xF];
    }
    std::fprintf(stderr, "\nFUZZ CHECK FAILED: %.*s\n  %.*s\n  input (%zu bytes): %s\n",
                 static_cast<int>(what.size()), what.data(), static_cast<int>(detail.size()),
                 detail.data(), currentSize, input.c_str());
    std::abort();
}

Real80 Real80FromBytes(const uint8_t* bytes) {
    uint64_t sig;
    uint16_t signExp;
    std::memcpy(&sig, bytes, 8);
    std::memcpy(&signExp, bytes + 8, 2);
    if constexpr (std::endian::native == std::endian::big) {
        sig = __builtin_bswap64(sig);
        signExp = __builtin_bswap16(signExp);
    }
    return Real80::FromBits(signExp, sig);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, so the output stays unambiguous: a"b becomes
        // "a\x22b".
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += kHexDigits[byte >> 4];
            quoted += kHexDigits[byte & 0xF];
        }
    }
    return quoted + '"';
}

} // namespace stvor::fuzz
