#include "LocaleDecimalMark.h"

#include "DecimalMark.h"

#include <windows.h>

void ReadDecimalMark() {
    char symbol[2] = {};
    const int count = GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, symbol, sizeof symbol);
    char mark = count > 0 ? symbol[0] : '.';
    if (static_cast<unsigned char>(mark) >= 0x80) mark = '.';
    stvor::SetDecimalMark(mark);
}

void RereadDecimalMark() {
    SetThreadLocale(LOCALE_USER_DEFAULT);
    ReadDecimalMark();
}
