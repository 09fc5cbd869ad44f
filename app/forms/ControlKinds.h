// What the layer knows of each kind of control, one row per kind: a new kind
// of control is one more row here and a class of its own.
#pragma once

#include "Control.h"

#include <memory>

namespace stvor::forms {

struct ControlKindRow {
    ControlKind kind;
    // The child-window identifiers of the kind: the number at the end of a
    // control's name plus this (ControlId).
    int idBase;
    // Lies beneath the controls of the other kinds and never draws over them.
    bool beneath;
    std::unique_ptr<Control> (*create)(Form& form, const ControlLayout& layout, Rect bounds);
};

const ControlKindRow& RowOf(ControlKind kind);

} // namespace stvor::forms
