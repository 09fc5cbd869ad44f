#include "PageFields.h"

#include "PageText.h"

#include <emscripten.h>

// The page's side: Module.page, which the page's script hands to the core
// when it starts it, holds the element ids' texts.
// clang-format off
EM_JS(char*, stvor_page_read, (const char* name, int* size), {
    return stvorTextToCore(Module.page.read(UTF8ToString(name)), size);
});

EM_JS(void, stvor_page_write, (const char* name, const char* text, int size), {
    Module.page.write(UTF8ToString(name), stvorTextFromCore(text, size));
});
// clang-format on

std::string PageFields::ReadField(stvor::Control control) {
    return stvor::web::TakeText(
        [control](int* size) { return stvor_page_read(stvor::ControlName(control), size); });
}

void PageFields::WriteField(stvor::Control control, std::string_view text) {
    stvor_page_write(stvor::ControlName(control), text.data(), static_cast<int>(text.size()));
}
