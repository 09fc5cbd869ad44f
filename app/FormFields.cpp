/*
 * Each call looks the control up by name on the form and converts its text between UTF-8 and wide.
 */
#include "FormFields.h"

#include "forms/TextCodec.h"

std::string FormFields::ReadField(stvor::Control control) {
    return stvor::forms::Utf8FromWide(form_.ControlNamed(stvor::ControlName(control)).Text());
}

void FormFields::WriteField(stvor::Control control, std::string_view text) {
    form_.ControlNamed(stvor::ControlName(control)).SetText(stvor::forms::WideFromUtf8(text));
}
