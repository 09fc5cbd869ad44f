/*
 * Builds the main window from the layout tables and turns a click into a calculation. The clicked
 * button's name picks its row in the layout, the row's `runs` picks the calculation, and that
 * calculation works on the window through a FormFields adapter. Both buttons take this same path,
 * so the layout alone decides which calculation each one runs.
 */
#include "Unit1.h"

#include "Calculations.h"
#include "FormFields.h"
#include "MainWindowLayout.h"

#include <stdexcept>
#include <string>

TForm1* Form1 = nullptr;

namespace {

// The calculation that the layout's row of `button` runs, with the window as
// its fields.
void RunCalculationOf(TForm1& form, const stvor::forms::Control& button) {
    const stvor::layout::ControlLayout* row =
        stvor::layout::MainWindowControl(button.Name().c_str());
    const stvor::Calculation* calculation =
        row != nullptr && row->runs != nullptr ? stvor::FindCalculation(row->runs) : nullptr;
    // One check covers three cases: no row for the button, a row without `runs`, and a `runs` that
    // finds no calculation.
    if (calculation == nullptr)
        throw std::logic_error("the layout names no calculation for " + button.Name());
    FormFields fields(form);
    calculation->run(fields);
}

} // namespace

// The base is constructed before the members, so Named is called on a finished Form. The
// references must be bound in this list and cannot be bound again later.
TForm1::TForm1(stvor::forms::Application& application)
    : Form(application, L"TForm1", stvor::layout::MainWindow(), stvor::layout::MainWindowControls(),
           RUSSIAN_CHARSET),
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
    // The handlers capture `this`, so they must not be called after the form is gone.
    Button1.OnClick = [this](stvor::forms::Control& sender) { Button1Click(sender); };
    Button2.OnClick = [this](stvor::forms::Control& sender) { Button2Click(sender); };
}

void TForm1::Button1Click(stvor::forms::Control& Sender) {
    RunCalculationOf(*this, Sender);
}

void TForm1::Button2Click(stvor::forms::Control& Sender) {
    RunCalculationOf(*this, Sender);
}
