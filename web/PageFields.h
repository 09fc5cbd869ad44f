// The calculations' view of the page: the fields and the result label by
// their element ids, which are the controls' names. Texts cross between the
// page and the core as UTF-8 text only, never as numbers.
#pragma once

#include "FieldAccess.h"

class PageFields final : public stvor::FieldAccess {
public:
    std::string ReadField(stvor::Control control) override;
    void WriteField(stvor::Control control, std::string_view text) override;
};
