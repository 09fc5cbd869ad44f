#include "EnvironmentDecimalMark.h"

#include "MarkRule.h"
#include <clocale>

namespace stvor::cli {

std::string EnvironmentDecimalMark() {
    std::string mark = ".";
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* conventions = std::localeconv();
        const char* point = conventions ? conventions->decimal_point : nullptr;
        if (point && MarkRefusal(point).empty()) mark = point;
    }
    // Only the core's own mark follows the locale; nothing else in the
    // process should start writing numbers differently.
    std::setlocale(LC_NUMERIC, "C");
    return mark;
}

} // namespace stvor::cli
