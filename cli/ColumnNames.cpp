/*
 * Decides which input column feeds each operand of a command. Header fields, window labels, short
 * names and names given in --columns all pass through ComparedColumnName, so they meet in one
 * spelling. ChooseColumns follows an explicit choice first, then plain positions if there is no
 * header, then the names that AcceptedColumnNames gives for each operand. Its result is in operand
 * order and counts columns from 0, while messages count from 1; a choice that cannot be used ends
 * in a UsageError.
 */
#include "ColumnNames.h"

#include "Calculations.h"
#include "InputEncoding.h"
#include "MainWindowLayout.h"
#include "Options.h"
#include "Utf8.h"
#include <algorithm>
#include <cstring>

namespace stvor::cli {

namespace {

// The short forms that tables use beside the labels' own words, by role.
struct ShortNames {
    std::string_view role;
    // An unused second name is left empty and skipped when the names are gathered.
    std::string_view names[2];
};

constexpr ShortNames kShortNames[] = {
    {"range", {"Дальность", {}}},
    {"angle", {"Критический угол", "Угол"}},
    {"deviation", {"Боковое уклонение", "Уклонение"}},
    {"rear", {"Высота ЗСЗ", {}}},
    {"eye", {"Высота глаза", {}}},
    {"distance", {"Расстояние от ПСЗ", {}}},
    {"front", {"Высота ПСЗ", {}}},
    {"spacing", {"Расстояние между знаками", {}}},
};

// The no-break space counts as a blank, so a header holding one still matches a name with an
// ordinary space.
bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == 0xA0;
}

// Letters outside these three ranges come back unchanged, so they match only in the same case. Ё
// (U+0401) becomes U+0451, while А (U+0410) becomes U+0430.
char32_t Lower(char32_t code) {
    if (code >= U'A' && code <= U'Z') return code - U'A' + U'a';
    if (code >= 0x0410 && code <= 0x042F) return code + 0x20; // А to Я
    if (code >= 0x0400 && code <= 0x040F) return code + 0x50; // Ѐ to Џ, Ё among them
    return code;
}

// The label beside the field of `control`, or null.
const char* LabelOf(Control control) {
    const char* field = ControlName(control);
    for (const layout::ControlLayout& c : layout::MainWindowControls()) {
        // A label is tied to its field by carrying the field's control name; entries without names
        // must be passed over before strcmp.
        if (c.kind == layout::ControlKind::Label && c.names && std::strcmp(c.names, field) == 0)
            return c.text;
    }
    return nullptr;
}

std::string Listed(const Command& command, const std::vector<std::size_t>& indexes) {
    std::string list;
    for (std::size_t i : indexes) {
        if (!list.empty()) list += ", ";
        list += command.operands[i];
    }
    return list;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace

// Cuts the field at its first comma, which drops a unit, then lowers the case and folds blanks: "
// Высота  глаза , м" gives "высота глаза".
std::string ComparedColumnName(std::string_view field) {
    field = field.substr(0, field.find(','));
    std::string name;
    bool blankPending = false;
    while (!field.empty()) {
        const auto character = DecodeUtf8(field);
        if (!character) { // not UTF-8: kept as it is, matching no name
            name += field[0];
            field.remove_prefix(1);
            continue;
        }
        field.remove_prefix(character->size);
        if (IsBlank(character->code)) {
            // A blank is only remembered here and written before the next character, so leading
            // and trailing blanks vanish and a run becomes one space.
            blankPending = !name.empty();
            continue;
        }
        if (blankPending) name += ' ';
        blankPending = false;
        AppendUtf8(name, Lower(character->code));
    }
    return name;
}

std::vector<std::string> AcceptedColumnNames(const Command& command, std::size_t index) {
    const std::string_view role = command.operands[index];
    std::vector<std::string> names{ComparedColumnName(role)};
    // The field of the window that holds the operand: the calculation's
    // input, or for another command the input of that role of any of them.
    const Operand* input = nullptr;
    if (command.calculation) {
        // Relies on the calculation's inputs standing in the same order as the command's operands.
        input = &command.calculation->inputs[index];
    } else {
        for (const Calculation& calculation : Calculations()) {
            for (const Operand& operand : calculation.inputs) {
                // The first match wins; later calculations with the same role do not replace it.
                if (!input && operand.role == role) input = &operand;
            }
        }
    }
    // Without a window field the operand answers to its role alone, and the short names are not
    // consulted.
    if (!input) return names;
    if (const char* label = LabelOf(input->control)) names.push_back(ComparedColumnName(label));
    for (const ShortNames& entry : kShortNames) {
        if (entry.role != role) continue;
        for (std::string_view name : entry.names) {
            if (!name.empty()) names.push_back(ComparedColumnName(name));
        }
    }
    return names;
}

ColumnChoice ChooseColumns(const Command& command, bool hasHeader,
                           std::span<const std::string_view> header,
                           std::span<const std::string> wanted) {
    const std::size_t count = command.operandCount;
    ColumnChoice choice;
    std::vector<std::string> compared;
    for (std::string_view field : header)
        compared.push_back(ComparedColumnName(field));
    if (!wanted.empty()) {
        // Item i belongs to operand i, so a nonempty list must hold at least as many items as the
        // command has operands.
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& item = wanted[i];
            std::size_t column = 0;
            if (!item.empty() && std::all_of(item.begin(), item.end(),
                                             [](char c) { return c >= '0' && c <= '9'; })) {
                // More than six digits count as column 0, which is refused just below; this also
                // keeps std::stoul from going out of range. Without a header there is no upper
                // limit to check against.
                column = item.size() > 6 ? 0 : std::stoul(item);
                if (column == 0 || (hasHeader && column > header.size())) {
                    throw UsageError("--columns: there is no column " + item +
                                         (hasHeader ? " in the header, which has " +
                                                          std::to_string(header.size())
                                                    : std::string()),
                                     &command);
                }
                --column;
            } else {
                const std::string name = ComparedColumnName(item);
                const auto found = std::find(compared.begin(), compared.end(), name);
                // Without a header there are no names to compare, so an item that is not a number
                // ends here.
                if (found == compared.end()) {
                    throw UsageError("--columns: the header has no column " + Quoted(item),
                                     &command);
                }
                if (std::find(found + 1, compared.end(), name) != compared.end()) {
                    throw UsageError("--columns: the header has more than one column " +
                                         Quoted(item) + "; give its number",
                                     &command);
                }
                column = static_cast<std::size_t>(found - compared.begin());
            }
            // Compares resolved indexes, so a column given once by number and once by name is
            // caught too.
            if (std::find(choice.columns.begin(), choice.columns.end(), column) !=
                choice.columns.end()) {
                throw UsageError("--columns names column " + std::to_string(column + 1) + " twice",
                                 &command);
            }
            choice.columns.push_back(column);
        }
        return choice;
    }
    if (!hasHeader) {
        for (std::size_t i = 0; i < count; ++i)
            choice.columns.push_back(i);
        return choice;
    }
    // Each operand's column, if the header names it; a column named twice is
    // as wrong as one missing, since either could hold the operand.
    std::vector<std::vector<std::size_t>> found(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<std::string> names = AcceptedColumnNames(command, i);
        for (std::size_t column = 0; column < compared.size(); ++column) {
            // A column is added once for an operand even if several accepted names are equal to
            // it.
            if (std::find(names.begin(), names.end(), compared[column]) != names.end())
                found[i].push_back(column);
        }
    }
    std::vector<std::size_t> missing;
    std::string doubled;
    for (std::size_t i = 0; i < count; ++i) {
        if (found[i].empty()) missing.push_back(i);
        if (found[i].size() > 1) {
            doubled += doubled.empty() ? "" : "; ";
            // Two matching columns at indexes 1 and 4 read as "angle in columns 2 5".
            doubled += std::string(command.operands[i]) + " in columns";
            for (std::size_t column : found[i]) {
                doubled += ' ';
                doubled += std::to_string(column + 1);
            }
        }
    }
    if (!doubled.empty()) {
        throw UsageError("the header names an operand more than once (" + doubled +
                             "): rename a column, or choose them with --columns",
                         &command);
    }
    // No name recognised at all means a header in other words, so positions are used and the note
    // tells the user. A partly recognised header is refused below, since guessing the rest could
    // mix up operands.
    if (missing.size() == count) {
        choice.note = "the header names no operand of " + std::string(command.name) +
                      ": its first " + std::to_string(count) + " columns are taken as " +
                      Listed(command, missing) + " (--columns chooses others)";
        // These indexes may pass the end of a short header: three operands over two header fields
        // give 0, 1, 2, and Batch::TakeHeader then widens the table to three.
        for (std::size_t i = 0; i < count; ++i)
            choice.columns.push_back(i);
        return choice;
    }
    if (!missing.empty()) {
        throw UsageError("the header does not name " + Listed(command, missing) +
                             ": name every operand's column, or choose them with --columns",
                         &command);
    }
    // Each list now holds exactly one column, as the checks for doubled and missing names have
    // thrown otherwise.
    for (std::size_t i = 0; i < count; ++i)
        choice.columns.push_back(found[i][0]);
    return choice;
}

} // namespace stvor::cli
