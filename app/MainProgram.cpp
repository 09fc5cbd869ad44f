#include "MainProgram.h"

#include "LocaleDecimalMark.h"
#include "Unit1.h"
#include "forms/Application.h"
#include "forms/FaultText.h"
#include "forms/ModuleFileName.h"
#include "forms/TextCodec.h"
#include "forms/WindowError.h"

#include <new>
#include <optional>

namespace stvor {

namespace {

void CreateMainWindow(forms::Application& application) {
    Form1 = &application.CreateForm<TForm1>();
}

// The code address of the caller: where a fault without an address of its own
// is taken to have left the main program.
__attribute__((noinline)) const void* CallerAddress() {
    return __builtin_return_address(0);
}

// The class name of a standard library fault. The runtime's own names are
// mangled, and its demangler alone would add a sixth to the program's size,
// so the one standard fault that can reach here by itself is named, and any
// other by its base class.
const char* StandardFaultName(const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault)) return "std::bad_alloc";
    return "std::exception";
}

// The report of a fault that escaped the main program, in a box of its own
// that no window owns.
void ReportUnhandledFault(std::string_view className, std::string_view message,
                          const void* address) {
    HMODULE module = nullptr;
    std::string moduleName = "?";
    std::uint32_t offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module)) {
        // The name as the system holds it, whatever its script and the
        // length of its path.
        moduleName = forms::Utf8FromWide(forms::FileNamePart(forms::ModuleFileName(module)));
        offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                            reinterpret_cast<std::uintptr_t>(module));
    }
    const std::string text = forms::UnhandledFaultText(className, moduleName, offset, message);
    MessageBoxW(nullptr, forms::WideFromUtf8(text).c_str(), L"Application Error",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace

int RunMainProgram(HINSTANCE instance, BeforeMainWindow beforeMainWindow) {
    std::optional<forms::Application> application;
    int exitCode = 0;
    try {
        // Start-up: the DecimalMark from the user's locale, then the
        // application object with its title, icon and window.
        ReadDecimalMark();
        application.emplace(instance);
        application->OnSettingsChange = &RereadDecimalMark;

        if (beforeMainWindow) beforeMainWindow();
        CreateMainWindow(*application);
        application->Run();
    } catch (const forms::EWindowError& fault) {
        ReportUnhandledFault(fault.ClassName(), fault.Message(), fault.Address());
        exitCode = 1;
    } catch (const Exception& fault) {
        ReportUnhandledFault(fault.ClassName(), fault.Message(), CallerAddress());
        exitCode = 1;
    } catch (const std::exception& fault) {
        ReportUnhandledFault(StandardFaultName(fault), fault.what(), CallerAddress());
        exitCode = 1;
    } catch (...) {
        // A fault of a type of no family known here (a library's own, say)
        // has neither a name nor a message to show; it is reported all the
        // same, as a fault of the most general class, rather than left to
        // end the process without a word.
        ReportUnhandledFault("Exception", {}, CallerAddress());
        exitCode = 1;
    }
    // The end: the application object destroys Form1 with its controls, then
    // its own window.
    application.reset();
    Form1 = nullptr;
    return exitCode;
}

} // namespace stvor
