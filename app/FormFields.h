// The calculations' view of a form: the fields and the result label by name,
// their texts in UTF-8 so that whatever the user typed reaches a fault's
// message unchanged.
#pragma once

#include "FieldAccess.h"
#include "forms/Form.h"

class FormFields final : public stvor::FieldAccess {
public:
    explicit FormFields(stvor::forms::Form& form) : form_(form) {}
    std::string ReadField(stvor::Control control) override;
    void WriteField(stvor::Control control, std::string_view text) override;

private:
    stvor::forms::Form& form_;
};
