// stvor-cli under Node: the decimal mark of the locale that the environment
// names (LC_ALL, LC_NUMERIC, LANG, the first one set), as Node's own locale
// data writes it, since the C library of a WebAssembly program knows no
// locale but "C". Stands in for EnvironmentDecimalMark.cpp in that build, with
// the same rule for a mark that cannot serve.
#include "EnvironmentDecimalMark.h"

#include "MarkRule.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
EM_JS(char*, stvor_node_locale_mark, (), {
    const env = process.env;
    const name = [env.LC_ALL, env.LC_NUMERIC, env.LANG].find((v) => v) || "";
    /* language[_territory][.codeset][@modifier]; a codeset other than UTF-8
       gives the full stop, as the mark is held in UTF-8. */
    const [place, codeset] = name.split("@")[0].split(".");
    const [language, territory] = place.split("_");
    let mark = ".";
    const utf8 = codeset === undefined || codeset.toLowerCase().replace("-", "") === "utf8";
    if (utf8 && language && language !== "C" && language !== "POSIX") {
        const tag = territory ? language + "-" + territory : language;
        try {
            if (Intl.NumberFormat.supportedLocalesOf([tag]).length === 1) {
                const part = new Intl.NumberFormat(tag).formatToParts(1.5)
                    .find((p) => p.type === "decimal");
                if (part) mark = part.value;
            }
        } catch (e) {
            /* No language tag that Node knows: the full stop. */
        }
    }
    const size = lengthBytesUTF8(mark) + 1;
    const bytes = _malloc(size);
    stringToUTF8(mark, bytes, size);
    return bytes;
});
// clang-format on

namespace stvor::cli {

std::string EnvironmentDecimalMark() {
    const std::unique_ptr<char, decltype(&std::free)> point(stvor_node_locale_mark(), &std::free);
    return MarkRefusal(point.get()).empty() ? std::string(point.get()) : std::string(".");
}

} // namespace stvor::cli
