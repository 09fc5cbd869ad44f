// The DecimalMark from the user's locale.
#pragma once

// Reads the decimal symbol of the thread's locale into the DecimalMark: the
// one character that a buffer of two characters holds, or '.' where the locale
// gives none, gives a longer symbol, or gives a byte that is no character of
// its own in the fields' UTF-8 texts (0x80 and above).
void ReadDecimalMark();

// The system announced changed settings: the thread takes the user's default
// locale again, then the mark is read anew.
void RereadDecimalMark();
