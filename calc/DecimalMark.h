// The one character between whole part and fraction in every number text the
// program reads or writes. Process-wide; the shell sets it from the user's
// locale at start-up and when the system announces changed settings.
//
// It is held as the bytes of one character in UTF-8, the encoding of every
// field text, so that a symbol outside ASCII (a middle dot, say) is read and
// written as the very character the user chose.
#pragma once

#include <string_view>

namespace stvor {

// The longest UTF-8 encoding of one character.
inline constexpr std::size_t kMaxDecimalMarkBytes = 4;

// The mark's bytes: one to four, never empty.
std::string_view DecimalMark() noexcept;

// Makes `utf8` the mark when it is exactly one well-formed UTF-8 character
// (no C0 control, no surrogate); otherwise leaves the mark as it was and
// returns false.
bool SetDecimalMark(std::string_view utf8) noexcept;

// The same for a character of ASCII; any other byte is refused.
inline bool SetDecimalMark(char ascii) noexcept {
    return SetDecimalMark(std::string_view(&ascii, 1));
}

// The one rule by which the window and the page take the mark from the
// decimal symbol of the user's locale (given in UTF-8): the symbol itself
// when SetDecimalMark takes it, that is exactly one character and no control
// character, of any script; else the full stop, whatever was set before, as
// for a locale that gives no symbol (an empty `symbol`) or one of several
// characters. The command line refuses more (digits, signs, blanks, its
// field delimiter) by a rule of its own, stated with its option.
void SetDecimalMarkFromLocale(std::string_view symbol) noexcept;

// The length of the one UTF-8 character that `utf8` holds exactly, else 0.
std::size_t OneUtf8CharacterLength(std::string_view utf8) noexcept;

} // namespace stvor
