#include "DecimalMark.h"

namespace stvor {

namespace {
// Written only by the user-interface thread between two messages and read by
// the conversions on that same thread, so it needs no lock.
char decimalMark = '.';
} // namespace

char DecimalMark() noexcept { return decimalMark; }
void SetDecimalMark(char mark) noexcept { decimalMark = mark; }

} // namespace stvor
