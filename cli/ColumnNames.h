// How a table's header names the operands: by stvor-cli's own names (the
// core's role names, "range", "angle") or by the words of the window's
// labels as navigators head their tables («Дальность действия створа»,
// «Угол»), and which columns a batch reads its operands from.
#pragma once

#include "Commands.h"
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

// A column's name as it is compared: blanks at either end dropped, and a
// unit after a comma ("Угол, дуг мин"), runs of blanks as one, lower case
// (Latin and Cyrillic letters).
std::string ComparedColumnName(std::string_view field);

// The names, in compared form, by which a header names operand `index` of
// `command`: its own name first, then the label's words and their short
// forms; for a command that is no calculation, those of the window's field
// of that role (track's range, rear-height's eye), or only its own name.
std::vector<std::string> AcceptedColumnNames(const Command& command, std::size_t index);

// The operands' columns of a batch, counted from 0, in the command's order.
struct ColumnChoice {
    std::vector<std::size_t> columns;
    // What the user is told on standard error, or empty: a header that names
    // no operand gives the first columns.
    std::string note;
};

// The columns from `header` (empty when the input has none) and `wanted`,
// the --columns list (numbers from 1, or names as a header has them; empty
// when not given). Throws UsageError when a header names some operands but
// not all, or one twice, or --columns names a column that is not there or
// one column twice.
ColumnChoice ChooseColumns(const Command& command, bool hasHeader,
                           std::span<const std::string_view> header,
                           std::span<const std::string> wanted);

} // namespace stvor::cli
