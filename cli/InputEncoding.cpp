/*
 * Maps encodings to and from their names and converts input bytes to UTF-8. Append handles UTF-8
 * and Windows-1251 byte by byte without state, but for UTF-16 it joins bytes into units and
 * AppendUtf16Unit joins surrogates into characters. Half-read units and pairs stay in the
 * Transcoder between calls, so pieces must come in order, with Finish after the last.
 */
#include "InputEncoding.h"

#include "Utf8.h"

#include <array>

namespace stvor::cli {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1251 from 0x80 to 0xBF (0x98 is undefined); from 0xC0 on the
// letters А to я follow in order.
constexpr std::array<char16_t, 64> kWindows1251High{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string_view EncodingName(InputEncoding encoding) {
    switch (encoding) {
    case InputEncoding::Utf8: return "utf-8";
    case InputEncoding::Windows1251: return "windows-1251";
    case InputEncoding::Utf16Le: return "utf-16le";
    case InputEncoding::Utf16Be: return "utf-16be";
    }
    return {};
}

// Takes only the encodings a user can name; the UTF-16 names that EncodingName gives are refused.
// `encoding` is left unchanged when the result is false.
bool FindEncoding(std::string_view name, InputEncoding& encoding) {
    std::string lower;
    for (char c : name)
        lower += AsciiLower(c);
    if (lower == "utf-8" || lower == "utf8") {
        encoding = InputEncoding::Utf8;
    } else if (lower == "windows-1251" || lower == "cp1251") {
        encoding = InputEncoding::Windows1251;
    } else {
        return false;
    }
    return true;
}

void Transcoder::AppendUtf16Unit(char32_t unit, std::string& utf8) {
    if (highHalf_ != 0) {
        const char32_t high = highHalf_;
        highHalf_ = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendUtf8(utf8, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // The waiting half has no partner and is replaced, but the current unit is still handled
        // below, where it may itself begin a new pair.
        AppendUtf8(utf8, kReplacement);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highHalf_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(utf8, kReplacement);
    } else {
        AppendUtf8(utf8, unit);
    }
}

void Transcoder::Append(std::string_view bytes, std::string& utf8) {
    if (encoding_ == InputEncoding::Utf8) {
        utf8 += bytes;
        return;
    }
    if (encoding_ == InputEncoding::Windows1251) {
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                utf8 += c;
            } else if (byte >= 0xC0) {
                // 0xC0 gives U+0410 and 0xFF gives U+044F.
                AppendUtf8(utf8, 0x0410 + (byte - 0xC0));
            } else {
                AppendUtf8(utf8, kWindows1251High[byte - 0x80]);
            }
        }
        return;
    }
    const bool littleEndian = encoding_ == InputEncoding::Utf16Le;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (pendingByte_ < 0) {
            // A piece may end here with half a unit; the byte waits for the next call.
            pendingByte_ = byte;
            continue;
        }
        const auto first = static_cast<char32_t>(pendingByte_);
        pendingByte_ = -1;
        // The bytes 0x10 0x04 make 0x0410 in little-endian order and 0x1004 in big-endian order.
        AppendUtf16Unit(littleEndian ? (first | (char32_t{byte} << 8)) : ((first << 8) | byte),
                        utf8);
    }
}

void Transcoder::Finish(std::string& utf8) {
    // One replacement stands for the whole cut character, even when both a high surrogate and an
    // odd byte are left. Clearing both keeps a second call from writing it again.
    if (pendingByte_ >= 0 || highHalf_ != 0) AppendUtf8(utf8, kReplacement);
    pendingByte_ = -1;
    highHalf_ = 0;
}

} // namespace stvor::cli
