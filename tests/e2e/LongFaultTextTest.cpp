// Field texts so long that the system's message box, laid out for the whole
// conversion fault, would be taller than any screen: prose with blanks,
// which the box wraps into thousands of lines, and a text of many lines set
// into the field by another program. Each fault box must lie inside the work
// area with its text and its OK button inside it, the text cut in its middle
// and drawn whole, every line of it within the box.
#include "Clipboard.h"
#include "Input.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <string>

using namespace e2e;

namespace {

const std::wstring faultRest = L"' is not a valid floating point value.";

// Sentences of notes as a person might paste by mistake, every one numbered
// so that a piece lost or moved shows at its place.
std::wstring prose(std::size_t size) {
    std::wstring text;
    for (unsigned n = 0; text.size() < size; ++n)
        text += L"Заметка " + std::to_wstring(n) + L": створ виден с 10,5 км, огонь белый. ";
    text.resize(size);
    return text;
}

std::wstring lines(unsigned count) {
    std::wstring text;
    for (unsigned n = 0; n < count; ++n)
        text += (n ? L"\r\n" : L"") + (L"строка " + std::to_wstring(n));
    return text;
}

// WM_GETTEXTLENGTH from outside.
std::size_t textLength(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 20000, &length))
        return static_cast<std::size_t>(-1);
    return length;
}

RECT clientOnScreen(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// The conversion fault for `text` with its middle cut out: how the text
// begins, "…", how it ends, about as much of it at either end (the cut gives
// up a letter's marks rather than split them). A text of several lines keeps
// whole lines, "…" on a line of its own.
::testing::AssertionResult cutInTheMiddle(const std::wstring& shown, const std::wstring& text) {
    const bool lines = text.find(L'\n') != std::wstring::npos;
    const std::size_t ellipsis = shown.find(L'…');
    if (shown.size() < faultRest.size() + 2 || shown.front() != L'\'' ||
        shown.compare(shown.size() - faultRest.size(), faultRest.size(), faultRest) != 0 ||
        ellipsis == std::wstring::npos)
        return ::testing::AssertionFailure() << "not the conversion fault cut in its middle: \""
                                             << narrow(shown.substr(0, 80)) << "\"";
    const std::wstring head = shown.substr(1, ellipsis - 1);
    const std::wstring tail =
        shown.substr(ellipsis + 1, shown.size() - faultRest.size() - ellipsis - 1);
    if (head.empty() || text.compare(0, head.size(), head) != 0)
        return ::testing::AssertionFailure() << "the head is not how the text begins";
    if (tail.size() > text.size() || text.compare(text.size() - tail.size(), tail.size(), tail))
        return ::testing::AssertionFailure() << "the tail is not how the text ends";
    if (lines && (head.back() != L'\n' || tail.empty() || tail.front() != L'\r'))
        return ::testing::AssertionFailure()
               << "a line is cut: \""
               << narrow(head.substr(head.size() < 20 ? 0 : head.size() - 20)) << "…"
               << narrow(tail.substr(0, 20)) << "\"";
    // As many characters at either end, give or take a line.
    const long slack = lines ? 16 : 2;
    const auto apart = static_cast<long>(head.size()) - static_cast<long>(tail.size());
    if (apart < -slack || apart > slack)
        return ::testing::AssertionFailure()
               << head.size() << " characters before the cut, " << tail.size() << " after";
    return ::testing::AssertionSuccess() << head.size() + tail.size() << " characters kept";
}

struct LongTextCase {
    const char* name;
    std::wstring text;
    bool setByAProgram; // WM_SETTEXT from outside, else pasted as a person does
};

TEST(LongFaultText, EveryBoxLiesInTheWorkAreaWithItsWholeTextAndItsButton) {
    const LongTextCase cases[] = {
        {"150000 characters of prose", prose(150000), false},
        {"300000 characters of prose", prose(300000), false},
        {"20000 lines", lines(20000), true},
    };
    RunningStvor stvor;
    HWND edit1 = stvor.view().control("Edit1");
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const LongTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setByAProgram) {
            DWORD_PTR done = 0;
            SendMessageTimeoutW(edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()),
                                SMTO_NORMAL, 20000, &done);
        } else {
            if (stvor.view().focusedControl() == "Edit1") stvor.tabBarrier();
            stvor.tabTo("Edit1");
            putOnClipboard(c.text);
            pressChord({VK_CONTROL}, 'V');
        }
        ASSERT_TRUE(waitUntil([&] { return textLength(edit1) == c.text.size(); }, 30000))
            << "Edit1 holds " << textLength(edit1) << " characters";

        stvor.click("Button1");
        HWND box = stvor.waitForBox(60000);
        ASSERT_NE(box, nullptr) << "no fault box";
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(box) != FALSE; }, 60000));
        const MessageBoxView view(box);
        HWND message = GetDlgItem(box, 0xFFFF);
        const std::wstring shown = view.text();
        EXPECT_TRUE(cutInTheMiddle(shown, c.text));

        const RECT outer = windowRect(box), client = clientOnScreen(box);
        const RECT text = windowRect(message);
        EXPECT_TRUE(contains(work, outer))
            << "the box at " << describe(outer) << ", the work area " << describe(work);
        EXPECT_TRUE(contains(client, text))
            << "the text at " << describe(text) << ", the box's client area " << describe(client);
        ASSERT_EQ(view.buttons().size(), 1u);
        const RECT ok = windowRect(view.buttons().front());
        EXPECT_TRUE(contains(client, ok))
            << "OK at " << describe(ok) << ", the box's client area " << describe(client);
        EXPECT_LE(view.textHeightAtItsWidth(), text.bottom - text.top)
            << "the text's lines do not all fit its control";
        // Drawn down to its last line: "…value." at the bottom of the control.
        const std::uint32_t face = buttonFaceColour();
        // (Once the box has painted itself.)
        RECT ink{};
        EXPECT_TRUE(waitUntil([&] {
            ink = ScreenImage::capture(text).inkBounds(
                {0, 0, text.right - text.left, text.bottom - text.top}, face);
            return ink.bottom >= (text.bottom - text.top) * 3 / 4;
        })) << "the text is drawn only down to "
            << ink.bottom << " of " << text.bottom - text.top;

        keepScreenPicture(L"fault-box-" + std::to_wstring(c.text.size()));
        ASSERT_TRUE(stvor.dismissBox(box)) << "the OK button did not take the click";
        ASSERT_TRUE(stvor.waitUntilActive());
        EXPECT_EQ(textLength(edit1), c.text.size()) << "the fault changed Edit1";
    }
    stvor.replaceField("Edit1", L"30");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"10.6"));
}

} // namespace
