/*
 * Builds the main window from the shared layout tables and connects its two buttons to the
 * calculations. The tables are converted to the forms layer's types once, on first use, and kept
 * in static storage. The constructor hands them to the base form, which is initialized before the
 * control references are looked up by name. A click wraps the form in a short-lived FormFields,
 * through which the calculation reads and writes the fields.
 */
#include "Unit1.h"

#include "FormFields.h"
#include "MainWindowLayout.h"
#include "MarkSpacing.h"
#include "VerticalAngle.h"
#include "forms/TextCodec.h"

#include <string>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

// The window's layout, shared with the browser edition, in the forms layer's
// own terms: wide texts, which live as long as the program.
const stvor::forms::FormLayout& WindowLayout() {
    static const stvor::layout::WindowLayout& window = stvor::layout::MainWindow();
    static const std::wstring caption = stvor::forms::WideFromUtf8(window.caption);
    static const std::wstring fontFace = stvor::forms::WideFromUtf8(window.fontFace);
    // The two strings above are static and come first so that the pointers taken here stay valid
    // as long as the layout.
    static const stvor::forms::FormLayout layout{
        caption.c_str(), window.left,      window.top,        window.width,
        window.height,   fontFace.c_str(), window.fontHeight, RUSSIAN_CHARSET,
    };
    return layout;
}

stvor::forms::ControlKind FormsKind(stvor::layout::ControlKind kind) {
    switch (kind) {
    case stvor::layout::ControlKind::Label: return stvor::forms::ControlKind::Label;
    case stvor::layout::ControlKind::Edit: return stvor::forms::ControlKind::Edit;
    // Leaves the switch for the return below it, so a value outside the enumeration also yields a
    // kind instead of running off the end.
    case stvor::layout::ControlKind::Button: break;
    }
    return stvor::forms::ControlKind::Button;
}

const std::vector<stvor::forms::ControlLayout>& ControlsLayout() {
    // All texts are converted before any pointer to them is taken: growing this vector while rows
    // already pointed into it could move the characters of short strings.
    static const std::vector<std::wstring> texts = [] {
        std::vector<std::wstring> wide;
        for (const auto& row : stvor::layout::MainWindowControls())
            wide.push_back(stvor::forms::WideFromUtf8(row.text));
        return wide;
    }();
    static const std::vector<stvor::forms::ControlLayout> rows = [] {
        std::vector<stvor::forms::ControlLayout> forms;
        std::size_t i = 0;
        for (const auto& row : stvor::layout::MainWindowControls()) {
            // The index i pairs a row with its text, so both loops must walk the same table in the
            // same order. The layout's own mark for "no tab stop" is translated, since the two
            // layers each define one.
            forms.push_back({FormsKind(row.kind), row.name, texts[i++].c_str(), row.left, row.top,
                             row.width, row.height,
                             row.tabOrder == stvor::layout::kNoTabStop ? stvor::forms::kNoTabStop
                                                                       : row.tabOrder});
        }
        return forms;
    }();
    return rows;
}

} // namespace

TForm1::TForm1(stvor::forms::Application& application)
    : Form(application, L"TForm1", WindowLayout(), ControlsLayout()),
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
    // The handlers capture this form, so they may run only while it lives; Control::Click passes
    // the button itself as the sender.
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
