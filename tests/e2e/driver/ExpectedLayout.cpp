/*
 * Holds the reference layout as two constant tables, one of places, sizes and starting texts and
 * one of names in focus order. Each name in the focus table is also a row of the control table, so
 * it can be passed to the lookup without throwing.
 */
#include "ExpectedLayout.h"

#include <stdexcept>
#include <string>

namespace e2e {

using enum ControlKind;

// Places are unscaled; for another font height they go through scaledEdge, so left 248 at height
// 16 becomes (2 * 248 * 16 + 13) / 26 = 305. No two rows may share both left and top, because
// MainWindowView tells the controls apart by that corner alone.
const std::array<ExpectedControl, 20> expectedControls{{
    {"Label1", Label, 16, 112, 223, 13, L"Расстояние между створными знаками, км"},
    {"Label2", Label, 16, 16, 164, 13, L"Дальность действия створа, км"},
    {"Label3", Label, 16, 40, 222, 13, L"Горизонтальный критический угол, дуг мин"},
    {"Label4", Label, 16, 64, 181, 13, L"Допустимое боковое  уклонение, м"},
    {"Label6", Label, 16, 160, 157, 13, L"Высота ЗСЗ от уровня моря, м"},
    {"Label7", Label, 16, 184, 154, 13, L"Высота глаза наблюдателя, м"},
    {"Label8", Label, 16, 208, 238, 13, L"Расстояние от ПСЗ до любой точки створа, км"},
    {"Label9", Label, 16, 232, 158, 13, L"Высота ПСЗ от уровня моря, м"},
    {"Label10", Label, 280, 264, 132, 13, L"Пределы от 2 до 14 минут"},
    {"Label11", Label, 256, 288, 38, 13, L"Label11"},
    {"Edit1", Edit, 248, 8, 33, 21, L"30"},
    {"Edit2", Edit, 248, 32, 33, 21, L"3"},
    {"Edit3", Edit, 248, 56, 33, 21, L"100"},
    {"Button1", Button, 24, 80, 75, 25, L"Расчет"},
    {"Edit4", Edit, 272, 152, 33, 21, L"50"},
    {"Edit5", Edit, 272, 176, 33, 21, L"20"},
    {"Edit6", Edit, 272, 200, 33, 21, L"30"},
    {"Edit7", Edit, 272, 224, 33, 21, L"20"},
    {"Button2", Button, 16, 256, 257, 25, L"Расчет вертикального  угла створа в  минутах"},
    {"Edit8", Edit, 248, 104, 49, 21, L"Edit8"},
}};

const std::array<std::string_view, 10> tabCycle{"Edit1", "Edit2", "Edit3", "Button1", "Edit4",
                                                "Edit5", "Edit6", "Edit7", "Button2", "Edit8"};

// The match is exact and case-sensitive. An unknown name throws, so the reference returned is
// always to a row of the static table.
const ExpectedControl& expectedControl(std::string_view name) {
    for (const auto& control : expectedControls)
        if (control.name == name) return control;
    throw std::invalid_argument("no control named " + std::string(name));
}

} // namespace e2e
