/*
 * Ties each control kind to its identifier base, stacking and factory in one constant table, which
 * RowOf searches.
 */
#include "ControlKinds.h"

#include "Button.h"
#include "Edit.h"
#include "Label.h"

#include <stdexcept>

namespace stvor::forms {

namespace {

// Wraps a constructor, whose address cannot be taken, in a function the table can point to.
template <class Kind>
std::unique_ptr<Control> Create(Form& form, const ControlLayout& layout, Rect bounds) {
    return std::make_unique<Kind>(form, layout, bounds);
}

const ControlKindRow kRows[] = {
    {ControlKind::Edit, 100, false, &Create<Edit>},
    {ControlKind::Label, 200, true, &Create<Label>},
    {ControlKind::Button, 300, false, &Create<Button>},
};

} // namespace

// The reference stays valid because the table is static; a kind without a row throws.
const ControlKindRow& RowOf(ControlKind kind) {
    for (const ControlKindRow& row : kRows)
        if (row.kind == kind) return row;
    throw std::invalid_argument("a kind of control the layer does not know");
}

} // namespace stvor::forms
