#include "FaultText.h"

#include "TextCodec.h"

namespace stvor::forms {

std::string UnhandledFaultText(std::string_view className, std::string_view moduleName,
                               std::uint32_t offset, std::string_view message) {
    // By hand: the runtime's formatted printing would bring its whole
    // floating-point printer into the program for eight hex digits.
    char address[9];
    for (int i = 0; i < 8; ++i)
        address[i] = "0123456789ABCDEF"[(offset >> (28 - 4 * i)) & 0xF];
    address[8] = '\0';
    std::string text = "Exception ";
    text += className;
    text += " in module ";
    text += moduleName;
    text += " at ";
    text += address;
    text += ".\n";
    text += message;
    if (!message.empty() && message.back() != '.') text += '.';
    return text;
}

namespace {

// Where the quoted part of a message begins and ends.
struct Quoted {
    std::size_t begin;
    std::size_t end;
};

Quoted QuotedPart(std::wstring_view message) {
    const std::size_t first = message.find(L'\'');
    const std::size_t last = message.rfind(L'\'');
    if (first == std::wstring_view::npos || last == first) return {0, message.size()};
    return {first + 1, last};
}

// A mark that the system draws on the character before it (an accent, a
// Cyrillic titlo, an enclosing circle), or a selector of that character's
// form: cut from its letter, it lands on the "…" instead.
bool IsCombining(wchar_t unit) {
    struct Range {
        wchar_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x0300, 0x036F}, // combining diacritical marks
        {0x0483, 0x0489}, // Cyrillic combining marks
        {0x0591, 0x05BD}, {0x05BF, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
        {0x06D6, 0x06ED}, {0x0900, 0x0903}, {0x093A, 0x094F}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
        {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, // combining diacritical marks extended
        {0x1DC0, 0x1DFF},                   // and their supplement
        {0x200C, 0x200D},                   // joiners
        {0x20D0, 0x20FF},                   // combining marks for symbols
        {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, // variation selectors
        {0xFE20, 0xFE2F},                                     // combining half marks
    };
    for (const Range& range : kRanges)
        if (unit >= range.first && unit <= range.last) return true;
    return false;
}

// Whether a cut just before `at` would part what the system draws as one:
// the two units of a pair, a letter from its marks, a joiner from what it
// joins, the two characters of a CR LF line break.
bool PartsAt(std::wstring_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const wchar_t before = text[at - 1], after = text[at];
    return (IsLeadSurrogate(before) && IsTrailSurrogate(after)) || IsCombining(after) ||
           before == 0x200D || (before == L'\r' && after == L'\n');
}

} // namespace

std::wstring ShortenedInTheMiddle(std::wstring_view message, std::size_t kept) {
    const Quoted quoted = QuotedPart(message);
    const std::size_t length = quoted.end - quoted.begin;
    if (kept >= length) return std::wstring(message);
    std::size_t headEnd = quoted.begin + (kept + 1) / 2;
    std::size_t tailBegin = quoted.end - kept / 2;
    // Each half gives up what the cut would part: the head the whole of its
    // last character, the tail what is left of its first.
    while (headEnd > quoted.begin && PartsAt(message, headEnd))
        --headEnd;
    while (tailBegin < quoted.end && PartsAt(message, tailBegin))
        ++tailBegin;
    // A text of several lines loses whole lines: the head ends after a line
    // break and the tail begins with one, so the "…" stands on a line of its
    // own between them.
    for (std::size_t at = headEnd; at > quoted.begin; --at)
        if (message[at - 1] == L'\n' || (message[at - 1] == L'\r' && !PartsAt(message, at))) {
            headEnd = at;
            break;
        }
    for (std::size_t at = std::max(tailBegin, headEnd); at < quoted.end; ++at)
        if (message[at] == L'\r' || message[at] == L'\n') {
            tailBegin = at;
            break;
        }
    std::wstring text(message.substr(0, headEnd));
    text += L'\u2026';
    text += message.substr(tailBegin);
    return text;
}

std::wstring FittedMessage(std::wstring_view message,
                           const std::function<bool(std::wstring_view)>& fits) {
    if (fits(message)) return std::wstring(message);
    const Quoted quoted = QuotedPart(message);
    const std::size_t length = quoted.end - quoted.begin;
    auto keeping = [&](std::size_t kept) { return fits(ShortenedInTheMiddle(message, kept)); };
    // Doubling first, so no try measures a text much longer than the one
    // shown: measuring grows faster than the text.
    std::size_t fitting = 0, failing = 1;
    while (failing < length && keeping(failing)) {
        fitting = failing;
        failing *= 2;
    }
    if (failing >= length) failing = length; // the whole message does not fit
    while (failing - fitting > 1) {
        const std::size_t middle = fitting + (failing - fitting) / 2;
        (keeping(middle) ? fitting : failing) = middle;
    }
    return ShortenedInTheMiddle(message, fitting);
}

} // namespace stvor::forms
