#include "Unit1.h"

#include "FormFields.h"
#include "MarkSpacing.h"
#include "VerticalAngle.h"

using stvor::forms::ControlKind;
using stvor::forms::ControlLayout;
using stvor::forms::kNoTabStop;

TForm1* Form1 = nullptr;

namespace {

const stvor::forms::FormLayout kWindow{
    L"Расчет створа", 202, 121, 423, 343, L"MS Sans Serif", -11, RUSSIAN_CHARSET,
};

// Pixels at 96 pixels per inch. A label's size is that of its text, which it
// takes again when the window is built.
constexpr ControlKind L = ControlKind::Label;
constexpr ControlKind E = ControlKind::Edit;
constexpr ControlKind B = ControlKind::Button;
const ControlLayout kControls[] = {
    // kind, name, text, left, top, width, height, tab order
    {L, "Label1", L"Расстояние между створными знаками, км", 16, 112, 223, 13, kNoTabStop},
    {L, "Label2", L"Дальность действия створа, км", 16, 16, 164, 13, kNoTabStop},
    {L, "Label3", L"Горизонтальный критический угол, дуг мин", 16, 40, 222, 13, kNoTabStop},
    {L, "Label4", L"Допустимое боковое  уклонение, м", 16, 64, 181, 13, kNoTabStop},
    {L, "Label6", L"Высота ЗСЗ от уровня моря, м", 16, 160, 157, 13, kNoTabStop},
    {L, "Label7", L"Высота глаза наблюдателя, м", 16, 184, 154, 13, kNoTabStop},
    {L, "Label8", L"Расстояние от ПСЗ до любой точки створа, км", 16, 208, 238, 13, kNoTabStop},
    {L, "Label9", L"Высота ПСЗ от уровня моря, м", 16, 232, 158, 13, kNoTabStop},
    {L, "Label10", L"Пределы от 2 до 14 минут", 280, 264, 132, 13, kNoTabStop},
    {L, "Label11", L"Label11", 256, 288, 38, 13, kNoTabStop},
    {E, "Edit1", L"30", 248, 8, 33, 21, 0},
    {E, "Edit2", L"3", 248, 32, 33, 21, 1},
    {E, "Edit3", L"100", 248, 56, 33, 21, 2},
    {B, "Button1", L"Расчет", 24, 80, 75, 25, 3},
    {E, "Edit4", L"50", 272, 152, 33, 21, 4},
    {E, "Edit5", L"20", 272, 176, 33, 21, 5},
    {E, "Edit6", L"30", 272, 200, 33, 21, 6},
    {E, "Edit7", L"20", 272, 224, 33, 21, 7},
    {B, "Button2", L"Расчет вертикального  угла створа в  минутах", 16, 256, 257, 25, 8},
    {E, "Edit8", L"Edit8", 248, 104, 49, 21, 9},
};

} // namespace

TForm1::TForm1(stvor::forms::Application& application)
    : Form(application, L"TForm1", kWindow, kControls),
      Label1(Named<stvor::forms::Label>("Label1")), Label2(Named<stvor::forms::Label>("Label2")),
      Edit1(Named<stvor::forms::Edit>("Edit1")), Label3(Named<stvor::forms::Label>("Label3")),
      Edit2(Named<stvor::forms::Edit>("Edit2")), Label4(Named<stvor::forms::Label>("Label4")),
      Edit3(Named<stvor::forms::Edit>("Edit3")), Button1(Named<stvor::forms::Button>("Button1")),
      Label6(Named<stvor::forms::Label>("Label6")), Edit4(Named<stvor::forms::Edit>("Edit4")),
      Label7(Named<stvor::forms::Label>("Label7")), Edit5(Named<stvor::forms::Edit>("Edit5")),
      Label8(Named<stvor::forms::Label>("Label8")), Edit6(Named<stvor::forms::Edit>("Edit6")),
      Label9(Named<stvor::forms::Label>("Label9")), Edit7(Named<stvor::forms::Edit>("Edit7")),
      Button2(Named<stvor::forms::Button>("Button2")),
      Label10(Named<stvor::forms::Label>("Label10")),
      Label11(Named<stvor::forms::Label>("Label11")), Edit8(Named<stvor::forms::Edit>("Edit8")) {
    Button1.OnClick = [this](stvor::forms::Control& sender) { Button1Click(sender); };
    Button2.OnClick = [this](stvor::forms::Control& sender) { Button2Click(sender); };
}

void TForm1::Button1Click(stvor::forms::Control&) {
    FormFields fields(*this);
    stvor::MarkSpacing(fields);
}

void TForm1::Button2Click(stvor::forms::Control&) {
    FormFields fields(*this);
    stvor::VerticalAngle(fields);
}
