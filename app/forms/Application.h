// The application object: one per process. It holds the program's title and
// icon and its own top-level window, which owns every form, so the program has
// exactly one taskbar button; it runs the message loop, shows the faults that
// escape the handling of a message, and destroys its forms at the end.
#pragma once

#include "Form.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::forms {

class Application {
public:
    // Derives the title, loads the icon "MAINICON" and creates the window.
    explicit Application(HINSTANCE instance);
    // Destroys the forms, the main form first, then its own window.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    HINSTANCE InstanceHandle() const { return instance_; }
    HWND Handle() const { return handle_; }
    HICON Icon() const { return icon_; }

    // Creates a form owned by this object, still hidden; the first one
    // created is the main form.
    template <class F> F& CreateForm() {
        auto form = std::make_unique<F>(*this);
        F& created = *form;
        forms_.push_back(std::move(form));
        return created;
    }
    Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main form as the start-up show command asks, then takes and
    // dispatches messages until terminated is set.
    void Run();
    // Sets terminated; the loop stops before it waits for another message.
    void Terminate();
    // Ends the loop once the messages already queued are handled.
    void RequestQuit();

    // Shows one fault's message in a box captioned with the title and
    // returns; every other window of the program is disabled while it is up.
    void ReportFault(std::string_view message);

    // The whole program to its taskbar button, and back.
    void Minimize();
    void Restore();

    // A form was closed by the user; closing the main form ends the program.
    void FormClosed(Form& form);

    // Called when the system announces that its settings changed.
    std::function<void()> OnSettingsChange;

private:
    template <class Owner> friend LRESULT CALLBACK BoundWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    bool PreTranslate(const MSG& message);

    HINSTANCE instance_;
    std::wstring title_;
    HICON icon_ = nullptr;
    HWND handle_ = nullptr;
    std::vector<std::unique_ptr<Form>> forms_;
    bool terminated_ = false;
};

} // namespace stvor::forms
