// The DecimalMark from the user's locale.
#pragma once

// Reads the decimal symbol of the thread's locale into the DecimalMark by
// the core's rule (SetDecimalMarkFromLocale): the symbol itself, in the
// fields' UTF-8, when it is exactly one character (of any script, whatever
// the system's code page) and no control character; "." where the locale
// gives none, one of several characters, or a control character.
void ReadDecimalMark();

// The system announced changed settings: the thread takes the user's default
// locale again, then the mark is read anew.
void RereadDecimalMark();
