// The main window: the figures of a leading line in eight fields, the labels
// that name them, and the two buttons that run the two calculations.
#pragma once

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"

class TForm1 : public stvor::forms::Form {
public:
    explicit TForm1(stvor::forms::Application& application);

    stvor::forms::Label& Label1;
    stvor::forms::Label& Label2;
    stvor::forms::Edit& Edit1;
    stvor::forms::Label& Label3;
    stvor::forms::Edit& Edit2;
    stvor::forms::Label& Label4;
    stvor::forms::Edit& Edit3;
    stvor::forms::Button& Button1;
    stvor::forms::Label& Label6;
    stvor::forms::Edit& Edit4;
    stvor::forms::Label& Label7;
    stvor::forms::Edit& Edit5;
    stvor::forms::Label& Label8;
    stvor::forms::Edit& Edit6;
    stvor::forms::Label& Label9;
    stvor::forms::Edit& Edit7;
    stvor::forms::Button& Button2;
    stvor::forms::Label& Label10;
    stvor::forms::Label& Label11;
    stvor::forms::Edit& Edit8;

    void Button1Click(stvor::forms::Control& Sender);
    void Button2Click(stvor::forms::Control& Sender);
};

// The one main window, from its creation at start-up to the end.
extern TForm1* Form1;
