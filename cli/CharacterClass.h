// What kind of character a piece of UTF-8 text holds: the command line needs
// to know a digit, a blank or an invisible character when it sees one, in any
// script, both to refuse it as a decimal mark and to show it in a message.
#pragma once

#include "Utf8.h"

namespace stvor::cli {

enum class CharacterKind {
    Other,     // any character not below
    Digit,     // a decimal digit of any script (category Nd)
    Control,   // C0 and C1 controls and DEL (Cc)
    Format,    // invisible format characters such as U+200B and U+FEFF (Cf)
    Separator, // blanks and line or paragraph separators (Zs, Zl, Zp)
};

// The kind of `code`, from the Unicode character database (UnicodeRanges.h).
CharacterKind KindOf(char32_t code);

} // namespace stvor::cli
