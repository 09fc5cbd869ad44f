// What the page's script calls in the core: a button's click runs its row of
// the table of calculations inside a guard that catches every fault as the
// window's guard does and hands its message to the page's fault dialog; and
// the decimal mark of the browser's language.
#include "Calculations.h"
#include "DecimalMark.h"
#include "Faults.h"
#include "PageFields.h"
#include "PageText.h"

#include <emscripten.h>

#include <exception>
#include <string>
#include <string_view>

// clang-format off
EM_JS(void, stvor_page_report_fault, (const char* text, int size), {
    Module.page.reportFault(stvorTextFromCore(text, size));
});

EM_JS(char*, stvor_page_decimal_mark, (int* size), {
    return stvorTextToCore(Module.page.decimalMark(), size);
});
// clang-format on

namespace {

// The message as the window's fault box shows it, whole (a field's text in
// it may hold a NUL).
void ReportFault(std::string_view message) {
    const std::string text = stvor::WithFullStop(message);
    stvor_page_report_fault(text.data(), static_cast<int>(text.size()));
}

} // namespace

extern "C" {

// Runs the calculation in row `index` of the table of calculations, the one
// whose button was clicked, and answers 1; a fault reaches the page's dialog
// with nothing written. An index of no row runs nothing and answers 0.
EMSCRIPTEN_KEEPALIVE int stvor_click(int index) {
    const auto calculations = stvor::Calculations();
    if (index < 0 || static_cast<std::size_t>(index) >= calculations.size()) return 0;
    try {
        PageFields fields;
        calculations[static_cast<std::size_t>(index)].run(fields);
    } catch (const stvor::Exception& fault) {
        ReportFault(fault.Message());
    } catch (const std::exception& fault) {
        ReportFault(fault.what());
    } catch (...) {
        ReportFault("Unknown fault");
    }
    return 1;
}

// Reads the mark anew from the page: at start and on every change of the
// browser's language. A symbol of more than one character, or none, gives ".".
EMSCRIPTEN_KEEPALIVE void stvor_read_decimal_mark() {
    const std::string mark = stvor::web::TakeText(stvor_page_decimal_mark);
    if (!stvor::SetDecimalMark(std::string_view(mark))) stvor::SetDecimalMark('.');
}

} // extern "C"
