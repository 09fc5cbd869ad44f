// The DecimalMark from the user's locale.
#pragma once

// Reads the decimal symbol of the thread's locale into the DecimalMark: the
// symbol itself, in the fields' UTF-8, when it is exactly one character (a
// character of any script, whatever the system's code page); "." where the
// locale gives none, one of several characters, or a control character.
void ReadDecimalMark();

// The system announced changed settings: the thread takes the user's default
// locale again, then the mark is read anew.
void RereadDecimalMark();
