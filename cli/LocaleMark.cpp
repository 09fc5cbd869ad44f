#include "LocaleMark.h"

#include <clocale>
#include <cstring>

namespace stvor::cli {

char LocaleDecimalMark() {
    char mark = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* conventions = std::localeconv();
        const char* point = conventions ? conventions->decimal_point : nullptr;
        if (point && std::strlen(point) == 1) mark = point[0];
    }
    // Only the core's own mark follows the locale; nothing else in the
    // process should start writing numbers differently.
    std::setlocale(LC_NUMERIC, "C");
    return mark;
}

} // namespace stvor::cli
