// The real main window, built in this process: its layout, its label fitting
// and its FieldAccess, read back from the system's own windows.
#include "DecimalMark.h"
#include "FormFields.h"
#include "Unit1.h"
#include "forms/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using stvor::forms::Rect;

// Builds the real TForm1 in this process and compares what its controls claim with what the window
// system reports. A fresh application and form are made for each test, so texts, sizes and scroll
// offsets changed in one test do not reach the next. The tests drive the form through its handles,
// its buttons or FormFields, then read the outcome back through WindowRect, Text or direct system
// calls. Pixel-exact expectations hold only where the window font gives a text height of 13;
// widths that depend on the font face are compared with each other instead.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The mark is process-wide state, so it is set here to keep results such as "10.6"
        // independent of the user's locale and of earlier tests.
        stvor::SetDecimalMark('.');
        application.emplace(GetModuleHandleW(nullptr));
        form = &application->CreateForm<TForm1>();
    }
    // Destroying the application ends the form's life as well; form is a plain pointer that the
    // fixture never deletes.
    void TearDown() override { application.reset(); }

    // Where the system really has the control, in the form's client area.
    static Rect WindowRect(const stvor::forms::Control& control) {
        RECT r{};
        GetWindowRect(control.Handle(), &r);
        // A RECT is laid out as two POINTs, so a count of 2 converts both corners from screen to
        // parent coordinates in one call.
        MapWindowPoints(nullptr, GetParent(control.Handle()), reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    std::optional<stvor::forms::Application> application;
    TForm1* form = nullptr;
};

TEST_F(MainWindow, ControlsStandAtTheirLayoutPositions) {
    // This must stop the test: bounds scale by the text height over 13, so at 16 Edit1 would stand
    // at {305, 10, 41, 26} and the whole table below would fail.
    ASSERT_EQ(form->TextHeight(), 13) << "the window font's \"0\" decides the scaling";
    struct Case {
        const char* name;
        Rect bounds;
    };
    const Case cases[] = {
        {"Edit1", {248, 8, 33, 21}},   {"Edit2", {248, 32, 33, 21}},
        {"Edit3", {248, 56, 33, 21}},  {"Button1", {24, 80, 75, 25}},
        {"Edit8", {248, 104, 49, 21}}, {"Edit4", {272, 152, 33, 21}},
        {"Edit5", {272, 176, 33, 21}}, {"Edit6", {272, 200, 33, 21}},
        {"Edit7", {272, 224, 33, 21}}, {"Button2", {16, 256, 257, 25}},
    };
    for (const Case& c : cases) {
        const auto& control = form->ControlNamed(c.name);
        EXPECT_EQ(WindowRect(control), c.bounds) << c.name;
        // The stored bounds equal the real ones only while nothing is scrolled, which is the case
        // on a fresh form.
        EXPECT_EQ(control.Bounds(), c.bounds) << c.name;
    }
}

TEST_F(MainWindow, ControlsCanBeFoundByTheirIdentifiers) {
    struct Case {
        int id;
        const char* name;
        const wchar_t* windowClass;
    };
    // Identifiers are a base per kind plus the number in the name: 100 for edits, 200 for labels,
    // 300 for buttons, so Edit8 is 108 and Label11 is 211.
    const Case cases[] = {
        {101, "Edit1", L"Edit"},        {108, "Edit8", L"Edit"},
        {201, "Label1", L"StvorLabel"}, {211, "Label11", L"StvorLabel"},
        {301, "Button1", L"Button"},    {302, "Button2", L"Button"},
    };
    for (const Case& c : cases) {
        HWND window = GetDlgItem(form->Handle(), c.id);
        ASSERT_EQ(window, form->ControlNamed(c.name).Handle()) << c.name;
        wchar_t windowClass[32] = {};
        GetClassNameW(window, windowClass, 32);
        // Window class names are case-insensitive to the system, so the spelling it reports may
        // differ in case from the one listed.
        EXPECT_EQ(_wcsicmp(windowClass, c.windowClass), 0) << c.name;
    }
    EXPECT_EQ(GetDlgItem(form->Handle(), 205), nullptr); // there is no Label5
}

TEST_F(MainWindow, LabelsFitTheirTexts) {
    // Left and top from the layout; each label one line of its text high.
    const char* const labels[] = {"Label1", "Label2", "Label3", "Label4",  "Label6",
                                  "Label7", "Label8", "Label9", "Label10", "Label11"};
    // These run parallel to labels by index, so a label added there needs its left and top at the
    // same place here; the loop counts by labels alone.
    const int lefts[] = {16, 16, 16, 16, 16, 16, 16, 16, 280, 256};
    const int tops[] = {112, 16, 40, 64, 160, 184, 208, 232, 264, 288};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const Rect r = WindowRect(form->ControlNamed(labels[i]));
        EXPECT_EQ(r.left, lefts[i]) << labels[i];
        EXPECT_EQ(r.top, tops[i]) << labels[i];
        EXPECT_EQ(r.height, 13) << labels[i];
        EXPECT_GT(r.width, 0) << labels[i];
    }
    // Label1 and Label3 differ by one pixel in the stored font; every face
    // keeps their order of width.
    EXPECT_GT(WindowRect(form->Label1).width, WindowRect(form->Label2).width);
}

TEST_F(MainWindow, TextsAtStartAreThoseOfTheLayout) {
    EXPECT_EQ(form->Edit1.Text(), L"30");
    EXPECT_EQ(form->Edit8.Text(), L"Edit8");
    EXPECT_EQ(form->Label11.Text(), L"Label11");
    EXPECT_EQ(form->Button2.Text(), L"Расчет вертикального  угла створа в  минутах");
    wchar_t caption[64] = {};
    GetWindowTextW(form->Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Расчет створа");
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, 423);
    EXPECT_EQ(outer.bottom - outer.top, 343);
    // The form is a top-level window owned by the application window, not its child, so GW_OWNER
    // is asked for rather than the parent.
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), application->Handle());
}

TEST_F(MainWindow, FieldsReachTheCalculationAsUtf8) {
    FormFields fields(*form);
    // The text is set on the window itself, so a copy taken at creation would still say "30". The
    // surrounding spaces must come through untrimmed, and each Cyrillic letter becomes two bytes:
    // М, U+041C, is D0 9C.
    SetWindowTextW(form->Edit1.Handle(), L" Мир 7 ");
    EXPECT_EQ(fields.ReadField(stvor::Control::Edit1), " \xD0\x9C\xD0\xB8\xD1\x80 7 ");
    SetWindowTextW(form->Edit1.Handle(), L"");
    EXPECT_EQ(fields.ReadField(stvor::Control::Edit1), "");
}

TEST_F(MainWindow, Label11FitsItsNewTextKeepingItsLeftEdge) {
    FormFields fields(*form);
    // Measured rather than written as a number, because the width of "Label11" depends on the font
    // face.
    const Rect before = WindowRect(form->Label11);
    fields.WriteField(stvor::Control::Label11, "0.2");
    const Rect after = WindowRect(form->Label11);
    EXPECT_EQ(after.left, 256);
    EXPECT_EQ(after.top, 288);
    EXPECT_LT(after.width, before.width);
    EXPECT_EQ(form->Label11.Text(), L"0.2");
    fields.WriteField(stvor::Control::Label11, "1234567890.0");
    EXPECT_GT(WindowRect(form->Label11).width, before.width);
}

TEST_F(MainWindow, AnEqualTextRedrawsNothing) {
    // A hidden window collects no update region, so without showing it the checks below would pass
    // whatever the writes did. SW_SHOWNA shows it without taking the activation.
    ShowWindow(form->Handle(), SW_SHOWNA);
    UpdateWindow(form->Handle());
    // Painting everything now, children included, empties the update regions, so that anything
    // found later can only come from the two writes.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    FormFields fields(*form);
    fields.WriteField(stvor::Control::Edit8, "Edit8");
    fields.WriteField(stvor::Control::Label11, "Label11");
    EXPECT_FALSE(GetUpdateRect(form->Edit8.Handle(), nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(form->Label11.Handle(), nullptr, FALSE));
    // The form is checked too, since a label that is moved or resized can leave an area of its
    // parent to be repainted.
    EXPECT_FALSE(GetUpdateRect(form->Handle(), nullptr, FALSE));
}

TEST_F(MainWindow, Button1WithTheTextsAtStartWritesTheSpacing) {
    form->Button1.Click();
    EXPECT_EQ(form->Edit8.Text(), L"10.6");
    // The second click works on the form as the first left it, with Edit8 holding "10.6" instead
    // of its starting text.
    form->Button2.Click();
    EXPECT_EQ(form->Label11.Text(), L"0.2");
}

TEST_F(MainWindow, ScrollBarsFollowTheClientArea) {
    // The extent is that of the labels as they fitted themselves: 412 x 301 in
    // the stored font, a few pixels more in a wider substitute.
    stvor::forms::Size extent;
    for (const auto& control : form->Controls()) {
        extent.width = std::max(extent.width, control->Bounds().Right());
        extent.height = std::max(extent.height, control->Bounds().Bottom());
    }
    auto resizeClient = [this](int width, int height) {
        RECT r{0, 0, width, height};
        // AdjustWindowRectEx adds the frame and caption but never scroll bars, even if the style
        // has them. So width and height mean the client area before any bar takes its share,
        // whatever bars the previous call left showing.
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_EXSTYLE)));
        SetWindowPos(form->Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return form->ScrollBarsShown();
    };
    using Bars = stvor::forms::ScrollBars;
    // The vertical bar's width also serves as the horizontal bar's height below, so the cases
    // count on the two being equal.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(resizeClient(extent.width, extent.height), (Bars{false, false}));
    // With an extent of 412 x 301 and bars of 17, a client of 411 x 318 keeps 301 rows above the
    // horizontal bar, so one bar is enough. One row less leaves 300, and the vertical bar appears
    // as well.
    EXPECT_EQ(resizeClient(extent.width - 1, extent.height + bar), (Bars{true, false}));
    EXPECT_EQ(resizeClient(extent.width - 1, extent.height + bar - 1), (Bars{true, true}));
    EXPECT_EQ(resizeClient(extent.width + bar, extent.height - 1), (Bars{false, true}));
    EXPECT_EQ(resizeClient(200, 150), (Bars{true, true}));
    // Resizing moves no control; the real window stands where the scrolling
    // (none yet) puts it.
    EXPECT_EQ(WindowRect(form->Edit1), (Rect{248, 8, 33, 21}));
    EXPECT_EQ(resizeClient(extent.width, extent.height), (Bars{false, false}));
    EXPECT_EQ(WindowRect(form->Edit1), (Rect{248, 8, 33, 21}));
}

TEST_F(MainWindow, ScrollingMovesEveryControlTogether) {
    SetWindowPos(form->Handle(), nullptr, 0, 0, 200, 150,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Without a vertical bar the scroll message would have nothing to move, so the test stops
    // here.
    ASSERT_TRUE(form->ScrollBarsShown().vertical);
    SendMessageW(form->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    // The step of one line is the form's own choice, so it is read back; the checks only require
    // that both controls moved up by exactly that much.
    const int offset = form->ScrollOffset().y;
    ASSERT_GT(offset, 0);
    EXPECT_EQ(WindowRect(form->Edit1).top, 8 - offset);
    EXPECT_EQ(WindowRect(form->Label11).top, 288 - offset);
    EXPECT_EQ(form->Edit1.Bounds().top, 8); // the layout position stays
}

} // namespace
