// The system refusing a window while the program builds its own: the fault
// reaches the caller, and nothing of the half-made object stays behind to be
// reached later, neither the application object by the fault display, nor the
// main window by its messages, nor the window font.
#include "Unit1.h"
#include "forms/Guard.h"
#include "forms/WindowError.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Refuses, on this thread, the creation of every window of one class, and
// counts the message boxes that are begun meanwhile (refusing them as well,
// so that none waits for a click). Notes the fonts the controls are given.
class RefusedWindows {
public:
    explicit RefusedWindows(std::wstring windowClass) {
        refused = std::move(windowClass);
        boxesBegun = 0;
        fontsGiven.clear();
        cbt_ = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
        calls_ = SetWindowsHookExW(WH_CALLWNDPROC, &OnCall, nullptr, GetCurrentThreadId());
    }
    ~RefusedWindows() {
        UnhookWindowsHookEx(cbt_);
        UnhookWindowsHookEx(calls_);
    }
    RefusedWindows(const RefusedWindows&) = delete;
    RefusedWindows& operator=(const RefusedWindows&) = delete;

    static inline std::wstring refused;
    static inline int boxesBegun = 0;
    static inline std::vector<HFONT> fontsGiven;

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            wchar_t name[64] = {};
            GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
            if (std::wstring_view(name) == L"#32770") {
                ++boxesBegun;
                return 1;
            }
            if (_wcsicmp(name, refused.c_str()) == 0) return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_SETFONT && call->wParam)
            fontsGiven.push_back(reinterpret_cast<HFONT>(call->wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK cbt_ = nullptr;
    HHOOK calls_ = nullptr;
};

struct WindowSearch {
    const wchar_t* windowClass;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectOfClass(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name) == search->windowClass) search->found.push_back(window);
    return TRUE;
}

// The top-level windows of this thread of one class.
std::vector<HWND> ThreadWindowsOf(const wchar_t* windowClass) {
    WindowSearch search{windowClass, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(CreationFailure, ARefusedApplicationWindowLeavesNoApplicationForTheFaultDisplay) {
    std::optional<stvor::forms::Application> application;
    {
        RefusedWindows refuse(L"StvorApplication");
        EXPECT_THROW(application.emplace(GetModuleHandleW(nullptr)), stvor::forms::EWindowError);
        EXPECT_FALSE(application.has_value());
        // A fault after that has no application to be shown by: the display
        // does nothing rather than reach the object that was never made.
        stvor::forms::ShowFault("a fault after a failed start");
        EXPECT_EQ(RefusedWindows::boxesBegun, 0);
    }
    // A whole application can be made afterwards.
    application.emplace(GetModuleHandleW(nullptr));
    EXPECT_NE(application->Handle(), nullptr);
}

struct RefusedCase {
    const char* what;
    const wchar_t* windowClass;
    bool fontGiven; // to controls made before the refused one
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class RefusedFormWindow : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFormWindow, LeavesNoWindowNorFontAndTheApplicationGoesOn) {
    std::optional<stvor::forms::Application> application;
    application.emplace(GetModuleHandleW(nullptr));
    std::vector<HFONT> fonts;
    {
        RefusedWindows refuse(GetParam().windowClass);
        EXPECT_THROW(application->CreateForm<TForm1>(), stvor::forms::EWindowError);
        fonts = RefusedWindows::fontsGiven;
    }
    EXPECT_EQ(!fonts.empty(), GetParam().fontGiven);
    EXPECT_EQ(application->MainForm(), nullptr);
    EXPECT_TRUE(ThreadWindowsOf(L"TForm1").empty()) << "the half-made main window is still there";
    for (HFONT font : fonts)
        EXPECT_EQ(GetObjectType(font), 0u) << "the window font is still there";

    TForm1& form = application->CreateForm<TForm1>();
    EXPECT_EQ(application->MainForm(), &form);
    EXPECT_EQ(ThreadWindowsOf(L"TForm1").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    CreationFailure, RefusedFormWindow,
    ::testing::Values(RefusedCase{"MainWindow", L"TForm1", false},
                      // The first edit field, after ten labels that were given the font.
                      RefusedCase{"EditField", L"Edit", true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.what); });

} // namespace
