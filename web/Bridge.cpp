// What the page's script calls in the core: the two buttons' clicks, each
// inside the guard that turns a fault into the page's fault dialog, and the
// decimal mark of the browser's language.
#include "DecimalMark.h"
#include "Faults.h"
#include "MarkSpacing.h"
#include "PageFields.h"
#include "VerticalAngle.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
EM_JS(void, stvor_page_report_fault, (const char* text), {
    Module.page.reportFault(UTF8ToString(text));
});

EM_JS(char*, stvor_page_decimal_mark, (), {
    const mark = Module.page.decimalMark();
    const size = lengthBytesUTF8(mark) + 1;
    const bytes = _malloc(size);
    stringToUTF8(mark, bytes, size);
    return bytes;
});
// clang-format on

namespace {

enum class Button { Button1 = 1, Button2 = 2 };

void Click(Button button) {
    PageFields fields;
    if (button == Button::Button1) {
        stvor::MarkSpacing(fields);
    } else {
        stvor::VerticalAngle(fields);
    }
}

} // namespace

extern "C" {

// Button1Click (1) or Button2Click (2). A fault reaches the page's dialog with
// the message as the window's fault box gives it; nothing has been written.
EMSCRIPTEN_KEEPALIVE void stvor_click(int button) {
    try {
        Click(button == 1 ? Button::Button1 : Button::Button2);
    } catch (const stvor::Exception& fault) {
        stvor_page_report_fault(stvor::WithFullStop(fault.Message()).c_str());
    }
}

// Reads the mark anew from the page: at start and on every change of the
// browser's language. A symbol of more than one character, or none, gives ".".
EMSCRIPTEN_KEEPALIVE void stvor_read_decimal_mark() {
    const std::unique_ptr<char, decltype(&std::free)> mark(stvor_page_decimal_mark(), &std::free);
    if (!stvor::SetDecimalMark(mark.get())) stvor::SetDecimalMark('.');
}

} // extern "C"
