#include "PageFields.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// The page's side: Module.page, which the page's script hands to the core
// when it starts it, holds the element ids' texts.
// clang-format off
EM_JS(char*, stvor_page_read, (const char* name), {
    const text = Module.page.read(UTF8ToString(name));
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
});

EM_JS(void, stvor_page_write, (const char* name, const char* text, int size), {
    Module.page.write(UTF8ToString(name), UTF8ToString(text, size));
});
// clang-format on

std::string PageFields::ReadField(stvor::Control control) {
    const std::unique_ptr<char, decltype(&std::free)> text(
        stvor_page_read(stvor::ControlName(control)), &std::free);
    return text.get();
}

void PageFields::WriteField(stvor::Control control, std::string_view text) {
    const std::string copy(text);
    stvor_page_write(stvor::ControlName(control), copy.c_str(), static_cast<int>(copy.size()));
}
