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

} // namespace

std::wstring ShortenedInTheMiddle(std::wstring_view message, std::size_t kept) {
    const Quoted quoted = QuotedPart(message);
    const std::size_t length = quoted.end - quoted.begin;
    if (kept >= length) return std::wstring(message);
    std::size_t headEnd = quoted.begin + (kept + 1) / 2;
    std::size_t tailBegin = quoted.end - kept / 2;
    if (headEnd > quoted.begin && IsLeadSurrogate(message[headEnd - 1])) --headEnd;
    if (tailBegin < quoted.end && IsTrailSurrogate(message[tailBegin])) ++tailBegin;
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
