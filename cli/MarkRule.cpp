/*
 * Decodes a proposed mark and tries the reasons against it in order, kind first, then signs and
 * exponent letters, then the delimiter, returning the first that applies.
 */
#include "MarkRule.h"

#include "CharacterClass.h"

namespace stvor::cli {

std::string_view MarkRefusal(std::string_view mark, std::string_view delimiter) {
    const auto character = stvor::DecodeUtf8(mark);
    // A text may begin with a valid character and go on: ".," decodes one byte of two, so the
    // sizes differ.
    if (!character || character->size != mark.size()) return kNotOneCharacter;
    switch (KindOf(character->code)) {
    case CharacterKind::Digit: return "a digit";
    case CharacterKind::Control: return "a control character";
    case CharacterKind::Format: return "an invisible format character";
    case CharacterKind::Separator: return "a blank or separator";
    case CharacterKind::Other: break;
    }
    switch (character->code) {
    case U'+':
    case U'-':
    case U'\u2212': return "a sign";
    case U'e':
    case U'E': return "the exponent letter";
    default: break;
    }
    if (!delimiter.empty() && mark == delimiter) return "the field delimiter";
    return {};
}

} // namespace stvor::cli
