/*
 * Keeps the main window as two constant tables and hands them out by reference, span or row
 * pointer without copying, so what callers receive stays valid for the whole run. Rows refer to
 * one another only by name strings: Button1 runs "spacing" and Edit8 shows it, Button2 runs
 * "angle" and Label11 shows it. A renamed control or calculation must therefore change in every
 * row that mentions it.
 */
#include "MainWindowLayout.h"

#include <cstring>

namespace stvor::layout {

namespace {

// The controls reach 412 across (Label10, 280 + 132) and 301 down (Label11, 288 + 13); the rest of
// 423 by 343 is left for frame and title bar.
constexpr WindowLayout kWindow{"Расчет створа", 202, 121, 423, 343, "MS Sans Serif", -11};

constexpr ControlKind L = ControlKind::Label;
constexpr ControlKind E = ControlKind::Edit;
constexpr ControlKind B = ControlKind::Button;
// Values go by position and omitted trailing ones become nullptr, so a row that sets only the last
// must write nullptr for those before it.
constexpr ControlLayout kControls[] = {
    // kind, name, text, left, top, width, height, tab order, field named,
    // calculation run, calculation whose result is shown
    {L, "Label1", "Расстояние между створными знаками, км", 16, 112, 223, 13, kNoTabStop, "Edit8"},
    {L, "Label2", "Дальность действия створа, км", 16, 16, 164, 13, kNoTabStop, "Edit1"},
    {L, "Label3", "Горизонтальный критический угол, дуг мин", 16, 40, 222, 13, kNoTabStop, "Edit2"},
    {L, "Label4", "Допустимое боковое  уклонение, м", 16, 64, 181, 13, kNoTabStop, "Edit3"},
    {L, "Label6", "Высота ЗСЗ от уровня моря, м", 16, 160, 157, 13, kNoTabStop, "Edit4"},
    {L, "Label7", "Высота глаза наблюдателя, м", 16, 184, 154, 13, kNoTabStop, "Edit5"},
    {L, "Label8", "Расстояние от ПСЗ до любой точки створа, км", 16, 208, 238, 13, kNoTabStop,
     "Edit6"},
    {L, "Label9", "Высота ПСЗ от уровня моря, м", 16, 232, 158, 13, kNoTabStop, "Edit7"},
    {L, "Label10", "Пределы от 2 до 14 минут", 280, 264, 132, 13, kNoTabStop, nullptr},
    {L, "Label11", "Label11", 256, 288, 38, 13, kNoTabStop, nullptr, nullptr, "angle"},
    {E, "Edit1", "30", 248, 8, 33, 21, 0, nullptr},
    {E, "Edit2", "3", 248, 32, 33, 21, 1, nullptr},
    {E, "Edit3", "100", 248, 56, 33, 21, 2, nullptr},
    {B, "Button1", "Расчет", 24, 80, 75, 25, 3, nullptr, "spacing"},
    {E, "Edit4", "50", 272, 152, 33, 21, 4, nullptr},
    {E, "Edit5", "20", 272, 176, 33, 21, 5, nullptr},
    {E, "Edit6", "30", 272, 200, 33, 21, 6, nullptr},
    {E, "Edit7", "20", 272, 224, 33, 21, 7, nullptr},
    {B, "Button2", "Расчет вертикального  угла створа в  минутах", 16, 256, 257, 25, 8, nullptr,
     "angle"},
    {E, "Edit8", "Edit8", 248, 104, 49, 21, 9, nullptr, nullptr, "spacing"},
};

} // namespace

const WindowLayout& MainWindow() noexcept {
    return kWindow;
}

std::span<const ControlLayout> MainWindowControls() noexcept {
    return kControls;
}

// The match is exact and case-sensitive; name must not be null, since strcmp reads it.
const ControlLayout* MainWindowControl(const char* name) noexcept {
    for (const ControlLayout& row : kControls)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

} // namespace stvor::layout
