// Texts no number was ever meant to be, given to the real program the way a
// person gives them: pasted from the clipboard, typed in other scripts, or
// repeated thousands of times. Each must end in the conversion fault naming
// the field's text exactly, and the program must come out of it unharmed:
// not hung, not crashed, no memory kept, the next calculation as before.
#include "Clipboard.h"
#include "HeapCensus.h"
#include "Input.h"
#include "ProcessMemory.h"
#include "RunningStvor.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace e2e;

namespace {

std::wstring conversionFault(std::wstring_view text) {
    return L"'" + std::wstring(text) + L"' is not a valid floating point value.";
}

// WM_GETTEXTLENGTH from outside: the length of a text too long to print.
size_t textLength(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return static_cast<size_t>(-1);
    return length;
}

// WM_GETTEXT from outside with room for a window that takes its time to
// answer: one busy for seconds counts as hung to the system, and a message
// that gives up on hung windows would not wait for it.
std::wstring slowText(HWND window, unsigned timeoutMs) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &length))
        return L"<no answer>";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_NORMAL, timeoutMs, &copied);
    text.resize(copied);
    return text;
}

// A comparison of two long texts that says where they part, not what they hold.
::testing::AssertionResult sameText(const std::wstring& shown, const std::wstring& expected) {
    if (shown == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < shown.size() && at < expected.size() && shown[at] == expected[at])
        ++at;
    auto around = [&](const std::wstring& text) {
        return narrow(text.substr(at < 20 ? 0 : at - 20, 60));
    };
    return ::testing::AssertionFailure()
           << "shown " << shown.size() << " characters, expected " << expected.size()
           << "; they part at " << at << ": shown \"" << around(shown) << "\", expected \""
           << around(expected) << "\"";
}

// Whether the box shows the conversion fault for `text` cut in its middle to
// fit the screen: the text's first characters, "…", its last characters, as
// many of them at each end (the head one more where their number is odd).
::testing::AssertionResult shortenedFault(const std::wstring& shown, const std::wstring& text) {
    const std::wstring rest = L"' is not a valid floating point value.";
    const std::size_t ellipsis = shown.find(L'…');
    if (shown.size() < rest.size() + 2 || shown.front() != L'\'' ||
        shown.compare(shown.size() - rest.size(), rest.size(), rest) != 0 ||
        ellipsis == std::wstring::npos)
        return ::testing::AssertionFailure()
               << "not the conversion fault cut in the middle: \"" << narrow(shown.substr(0, 80))
               << "\" ... \"" << narrow(shown.substr(shown.size() < 80 ? 0 : shown.size() - 80))
               << "\"";
    const std::wstring head = shown.substr(1, ellipsis - 1);
    const std::wstring tail = shown.substr(ellipsis + 1, shown.size() - rest.size() - ellipsis - 1);
    if (text.compare(0, head.size(), head) != 0)
        return ::testing::AssertionFailure() << "the head is not how the text begins";
    if (tail.size() > text.size() || text.compare(text.size() - tail.size(), tail.size(), tail))
        return ::testing::AssertionFailure() << "the tail is not how the text ends";
    if (head.size() != tail.size() && head.size() != tail.size() + 1)
        return ::testing::AssertionFailure() << "not cut in the middle: " << head.size()
                                             << " characters before, " << tail.size() << " after";
    if (head.empty()) return ::testing::AssertionFailure() << "nothing of the text is left";
    return ::testing::AssertionSuccess() << head.size() + tail.size() << " characters kept";
}

// Whether the whole box lies on the primary screen.
::testing::AssertionResult onTheScreen(HWND box) {
    const RECT r = windowRect(box);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the box spans " << r.left << "," << r.top << " to " << r.right << "," << r.bottom
           << " on a screen of " << width << " x " << height;
}

// Gives the field the focus by Tab, which selects its whole text, and pastes
// the clipboard over it with Ctrl+V, as a person replaces a field's text.
void pasteOver(RunningStvor& stvor, std::string_view field, std::wstring_view text) {
    if (stvor.view().focusedControl() == field) stvor.tabBarrier();
    stvor.tabTo(field);
    putOnClipboard(text);
    pressChord({VK_CONTROL}, 'V');
}

// Runs the calculation of the button with the mouse and reads the fault box
// it must show; the box is closed and the window active again on return.
std::wstring faultShownBy(RunningStvor& stvor, std::string_view button, unsigned timeoutMs = 3000) {
    stvor.click(button);
    HWND box = stvor.waitForBox(timeoutMs);
    if (!box) return L"<no box>";
    const std::wstring message = MessageBoxView(box).text();
    if (!stvor.dismissBox(box)) return L"<the box does not close>";
    if (!stvor.waitUntilActive()) return L"<the window is not active after the box>";
    return message;
}

// A text of 2^20 characters that a person might paste by mistake: a page of
// notes, Cyrillic, digits and blanks, every line numbered so that a piece
// lost, doubled or moved shows as a mismatch at its place.
std::wstring megabyteOfNotes() {
    const size_t size = 1 << 20;
    std::wstring text;
    text.reserve(size + 64);
    for (unsigned line = 0; text.size() < size; ++line)
        text += L"строка " + std::to_wstring(line) + L": 10,5 км, 3.44 m; ";
    text.resize(size);
    return text;
}

TEST(HostileInput, AMegabyteOfPastedTextIsNamedInAFaultBoxOnTheScreenAndTheProgramGoesOn) {
    // The system's message box lays out its text in time that grows faster
    // than the text (under Wine about 1 s for 100000 characters, 25 s for a
    // megabyte), and the program's thread is in that layout until the box
    // answers. A box that has not answered within this is taken for a hang.
    constexpr ULONGLONG answerBoundMs = 60000;

    RunningStvor stvor;
    const MainWindowView& view = stvor.view();
    HWND edit1 = view.control("Edit1");
    // The program lifts the edit control's own default limit of 30000
    // characters; what is left is the system's, far above a megabyte.
    const auto limit = static_cast<size_t>(SendMessageW(edit1, EM_GETLIMITTEXT, 0, 0));
    const std::wstring text = megabyteOfNotes();
    ASSERT_GE(limit, text.size());

    ULONGLONG start = GetTickCount64();
    pasteOver(stvor, "Edit1", text);
    ASSERT_TRUE(waitUntil([&] { return textLength(edit1) == text.size(); }, 20000))
        << "Edit1 holds " << textLength(edit1) << " characters after the paste";
    const ULONGLONG pasteMs = GetTickCount64() - start;
    ASSERT_TRUE(sameText(copiedText(edit1), text)) << "Edit1 after the paste";

    start = GetTickCount64();
    stvor.click("Button1");
    HWND box = stvor.waitForBox(static_cast<unsigned>(answerBoundMs));
    ASSERT_NE(box, nullptr) << "no fault box within " << answerBoundMs << " ms";
    const ULONGLONG boxMs = GetTickCount64() - start;
    const std::wstring message =
        slowText(GetDlgItem(box, 0xFFFF), static_cast<unsigned>(answerBoundMs));
    const ULONGLONG answerMs = GetTickCount64() - start;
    std::printf("Edit1 limit %zu characters; paste of %zu characters %llu ms; fault box after "
                "%llu ms, answering after %llu ms\n",
                limit, text.size(), pasteMs, boxMs, answerMs);
    ASSERT_TRUE(stvor.program().running());
    // The box of the whole text would be taller than the screen (Wine stops
    // it at 32767 pixels): the text is cut in its middle to fit.
    EXPECT_TRUE(shortenedFault(message, text));
    EXPECT_TRUE(onTheScreen(box));
    EXPECT_LE(answerMs, answerBoundMs);

    // Enter on its OK button, which has the focus, closes it.
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000));
    ASSERT_TRUE(stvor.waitUntilActive());
    EXPECT_EQ(textLength(edit1), text.size()) << "the fault changed Edit1";
    // The megabyte taken out first, as a person would before typing anew:
    // the field is busy for a moment with so long a deletion, and a key
    // pressed meanwhile is taken twice under Wine 10.
    stvor.tabTo("Edit1");
    pressKey(VK_DELETE);
    ASSERT_TRUE(waitUntil([&] { return textLength(edit1) == 0; }, 20000))
        << "Edit1 holds " << textLength(edit1) << " characters after Delete";
    stvor.replaceField("Edit1", L"30");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"10.6")) << narrow(view.text("Edit8"));
    EXPECT_TRUE(stvor.noBox());
}

// A text of 300000 letters and digits and no blank, which no line break can
// split: its box, at the size the system gives it, would be some 6000 pixels
// wide and 4000 high. The text is cut in its middle so that the box lies
// wholly on the screen, where a person can read it and click its OK button;
// every field is as it was. A long text whose box fits is named whole.
TEST(HostileInput, AFieldTooLongForTheScreenIsNamedCutInItsMiddleInABoxOnTheScreen) {
    RunningStvor stvor;
    const MainWindowView& view = stvor.view();
    auto fields = [&] {
        std::vector<std::wstring> texts;
        for (const char* name :
             {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Label11"})
            texts.push_back(windowText(view.control(name)));
        return texts;
    };

    const std::wstring fits = std::wstring(60, L'1') + L"x" + std::wstring(59, L'2');
    pasteOver(stvor, "Edit1", fits);
    ASSERT_TRUE(stvor.waitForText("Edit1", fits));
    EXPECT_EQ(narrow(faultShownBy(stvor, "Button1")), narrow(conversionFault(fits)));

    std::wstring text;
    for (int i = 0; text.size() < 300000; ++i)
        text += L"x" + std::to_wstring(1000000 + i); // no two stretches alike
    text.resize(300000);
    HWND edit1 = view.control("Edit1");
    pasteOver(stvor, "Edit1", text);
    ASSERT_TRUE(waitUntil([&] { return textLength(edit1) == text.size(); }, 20000))
        << "Edit1 holds " << textLength(edit1) << " characters after the paste";
    const std::vector<std::wstring> before = fields();

    stvor.click("Button1");
    HWND box = stvor.waitForBox(30000);
    ASSERT_NE(box, nullptr);
    const MessageBoxView shown(box);
    EXPECT_TRUE(shortenedFault(shown.text(), text));
    EXPECT_TRUE(onTheScreen(box));
    // The text and the button within the box, the text's lines all within
    // its control.
    const RECT boxRect = windowRect(box), message = windowRect(GetDlgItem(box, 0xFFFF));
    RECT within{};
    EXPECT_TRUE(IntersectRect(&within, &boxRect, &message) && EqualRect(&within, &message));
    EXPECT_LE(shown.textHeightAtItsWidth(), message.bottom - message.top) << "lines cut off";
    ASSERT_EQ(shown.buttons().size(), 1u);
    const RECT ok = windowRect(shown.buttons().front());
    EXPECT_TRUE(IntersectRect(&within, &boxRect, &ok) && EqualRect(&within, &ok));

    // The mouse on the OK button closes it.
    ASSERT_TRUE(stvor.dismissBox(box)) << "the OK button did not take the click";
    ASSERT_TRUE(stvor.waitUntilActive());
    const std::vector<std::wstring> after = fields();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(sameText(after[i], before[i])) << "field " << i + 1;
    EXPECT_TRUE(sameText(after[0], text));
}

// Typed key by key as Unicode keystrokes, whatever the keyboard layout: the
// field's text crosses to the calculation and back into the message intact.
TEST(HostileInput, TextInOtherScriptsIsNamedExactlyAsTyped) {
    const std::wstring_view typed[] = {
        L"Мир",     L"10,5 км", L"Ω",
        L"水",     // a CJK ideograph, within the basic plane
        L"25°30′", // degrees and minutes as a navigator writes them
        L"½",
        L"１２",    // fullwidth digits are no digits here
        L"e\u0301", // a letter with a combining accent, two characters
        L"Ёлка ёж",
    };
    RunningStvor stvor;
    for (std::wstring_view text : typed) {
        SCOPED_TRACE(narrow(text));
        stvor.replaceField("Edit1", text);
        EXPECT_EQ(narrow(faultShownBy(stvor, "Button1")), narrow(conversionFault(text)));
        EXPECT_EQ(stvor.view().text("Edit1"), text) << "the fault changed Edit1";
        EXPECT_EQ(stvor.view().text("Edit8"), L"Edit8") << "a fault wrote the result";
    }
    stvor.replaceField("Edit1", L"30");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", L"10.6"));
}

enum class Entry { Pasted, Typed };

struct OddTextCase {
    const char* name;
    Entry entry;
    std::wstring_view entered;
    std::wstring_view held;   // what the single-line field makes of it
    std::wstring_view result; // Edit8 after Button1 when it holds a number, else ""
};

// Blanks, signs and control characters where a number should be, each met
// by the conversion fault naming the field's text. A single-line field keeps
// what is pasted into it only up to the first line break, so a line break
// never reaches the calculation: the text before it does, and a number
// there is read as that number.
TEST(HostileInput, BlanksSignsTabsAndLineBreaksAreNamedAsTheFieldHoldsThem) {
    const OddTextCase cases[] = {
        {"blanks", Entry::Pasted, L"   ", L"   ", L""},
        {"plus", Entry::Pasted, L"+", L"+", L""},
        {"minus", Entry::Pasted, L"-", L"-", L""},
        {"two signs", Entry::Pasted, L"+-", L"+-", L""},
        {"sign between blanks", Entry::Pasted, L" - ", L" - ", L""},
        {"tab", Entry::Pasted, L"\t", L"\t", L""},
        {"tab before a number", Entry::Pasted, L"\t7", L"\t7", L""},
        {"number and tab", Entry::Pasted, L"7\t", L"7\t", L""},
        {"no-break space before a number", Entry::Pasted, L"\u00a07", L"\u00a07", L""},
        {"line break", Entry::Pasted, L"\r\n", L"", L""},
        {"line feed", Entry::Pasted, L"\n", L"", L""},
        {"blank and line break", Entry::Pasted, L" \r\n", L" ", L""},
        {"text after a line break", Entry::Pasted, L"\r\n7", L"", L""},
        {"number and line break", Entry::Pasted, L"7\r\n", L"7", L"0.5"},
        {"two lines", Entry::Pasted, L"1\r\n2", L"1", L"0.0"},
        {"number and line feed", Entry::Pasted, L"3\nkm", L"3", L"0.1"},
        // Typed, a line break is no character of a single-line field at all.
        {"typed line feed", Entry::Typed, L"1\n2", L"12", L"1.4"},
        {"typed carriage return", Entry::Typed, L"2\r5", L"25", L"7.0"},
    };
    RunningStvor stvor;
    HWND edit1 = stvor.view().control("Edit1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.entry == Entry::Pasted)
            pasteOver(stvor, "Edit1", c.entered);
        else {
            if (stvor.view().focusedControl() == "Edit1") stvor.tabBarrier();
            stvor.tabTo("Edit1");
            typeText(c.entered);
        }
        // Tab comes after the input in the same queue: once the focus has
        // moved on, the field has taken all of it.
        ASSERT_TRUE(stvor.tabBarrier());
        const std::wstring held = windowText(edit1);
        EXPECT_EQ(narrow(held), narrow(c.held));
        const std::wstring resultBefore = stvor.view().text("Edit8");
        if (c.result.empty()) {
            EXPECT_EQ(narrow(faultShownBy(stvor, "Button1")), narrow(conversionFault(held)));
            EXPECT_EQ(stvor.view().text("Edit8"), resultBefore) << "a fault wrote the result";
        } else {
            stvor.click("Button1");
            EXPECT_TRUE(stvor.waitForText("Edit8", c.result)) << narrow(stvor.view().text("Edit8"));
            EXPECT_TRUE(stvor.noBox());
        }
    }
}

// The window's thread as the system sees it: which window is active and
// which has the focus.
struct ThreadFocus {
    HWND active = nullptr, focus = nullptr;
};

ThreadFocus threadFocus(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info)) return {};
    return {info.hwndActive, info.hwndFocus};
}

// Waits for a condition on the program's focus without polling it all the
// time: the system tells this thread of every focus change in the program
// (an out-of-context event hook, delivered through this thread's queue), and
// the condition is looked at again after each one, and every few
// milliseconds in case a change came before the hook. A fault storm is
// thousands of such waits; spinning through them would take from the
// program, on a small machine, the processor time it is being measured on.
class FocusEvents {
public:
    explicit FocusEvents(DWORD processId)
        : hook_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &ignore, processId,
                                0, WINEVENT_OUTOFCONTEXT)) {}
    ~FocusEvents() {
        if (hook_) UnhookWinEvent(hook_);
    }
    FocusEvents(const FocusEvents&) = delete;
    FocusEvents& operator=(const FocusEvents&) = delete;

    template <typename Condition> bool waitUntil(Condition condition, unsigned timeoutMs) {
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        while (!condition()) {
            const ULONGLONG now = GetTickCount64();
            if (now >= deadline) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, recheckMs, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        return true;
    }

private:
    static constexpr DWORD recheckMs = 5;
    static void CALLBACK ignore(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}
    HWINEVENTHOOK hook_;
};

// Runs the focused button's calculation with Enter, count times: each time
// waits for its fault box to take the focus, closes it with Enter on its OK
// button and waits for the focus to come back to the button before the next
// Enter, so that every key meets the window it is meant for. Returns "" when
// every fault showed its box (the message read now and then, as reading it
// each time would measure the driver rather than the program), else what
// went wrong.
std::string faultsByKeyboard(FocusEvents& events, DWORD threadId, HWND main, HWND button, int count,
                             const std::wstring& message) {
    for (int i = 0; i < count; ++i) {
        pressKey(VK_RETURN);
        HWND box = nullptr;
        if (!events.waitUntil(
                [&] {
                    const ThreadFocus now = threadFocus(threadId);
                    if (!now.active || now.active == main || !now.focus) return false;
                    box = now.active;
                    return GetParent(now.focus) == box;
                },
                5000))
            return "no fault box for fault " + std::to_string(i);
        if (i % 50 == 0 && MessageBoxView(box).text() != message)
            return "fault " + std::to_string(i) + " shows \"" + narrow(MessageBoxView(box).text()) +
                   "\"";
        pressKey(VK_RETURN);
        if (!events.waitUntil(
                [&] {
                    const ThreadFocus now = threadFocus(threadId);
                    return now.active == main && now.focus == button;
                },
                5000))
            return "the focus is not back on the button after fault " + std::to_string(i);
    }
    return "";
}

// The length of the run: each fault costs the program about 45 ms under
// Wine on a quiet machine and twice that on a busy one of two cores (its box
// is a window of its own, mapped, activated and destroyed), so 200 faults
// after the warm-up keep the group within a minute there; a longer run is
// asked for with STVOR_E2E_FAULT_STORM, e.g. 10000 (some 8 minutes, beyond
// CTest's time for a group, so run the driver by itself).
int faultStormLength() {
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"STVOR_E2E_FAULT_STORM", value, 16);
    const int asked = length > 0 && length < 16 ? _wtoi(value) : 0;
    return asked > 0 ? asked : 200;
}

// Faults one after another, each through the whole path of a person's
// input: the key, the calculation, the fault, its box, the key closing it.
// Whatever a fault leaves behind (memory, floating-point state, a disabled
// window) adds up over hundreds of them.
TEST(FaultStorm, ARunOfFaultsLeavesTheResultsAndTheMemoryAsTheyWere) {
    constexpr int warmUp = 100;
    const int storm = faultStormLength();
    // What the program's heaps hold, counted block by block, may grow by a
    // few blocks at most (measured: not one over 300 faults): a block kept
    // per fault, of whatever size, would add hundreds (a planted one of 8
    // bytes added 300 over 300 faults, where the figures below showed
    // nothing).
    constexpr std::uint64_t allowedBlockGrowth = 16;
    constexpr std::uint64_t allowedByteGrowth = 4096;
    // Memory the system charges the process for (the private bytes; Wine
    // gives none for another process, but its page-file figure is the
    // process's anonymous resident memory) may grow by 16 pages at most, and
    // its working set, which also holds pages of code and fonts, paged in and
    // out as the system likes, by 64 pages: both move now and then by a step
    // of some pages that does not grow with the run, and they catch what the
    // heaps do not hold, such as a window or a section kept per fault. They
    // bound the growth that both halves of the run show. The bounds do not
    // grow with a longer run, which only makes them stricter.
    constexpr size_t allowedOwnGrowth = 64 * 1024;
    constexpr size_t allowedWorkingSetGrowth = 256 * 1024;

    RunningStvor stvor;
    const MainWindowView& view = stvor.view();
    // A mark spacing whose ten digits depend on the last bits of the
    // arithmetic: the subtraction leaves about a thousandth of the range.
    stvor.replaceField("Edit1", L"1000");
    stvor.replaceField("Edit2", L"3.44");
    stvor.replaceField("Edit3", L"1000.0013");
    stvor.click("Button1");
    ASSERT_TRUE(waitUntil([&] { return view.text("Edit8") != L"Edit8"; }));
    const std::wstring spacing = view.text("Edit8");
    stvor.click("Button2");
    ASSERT_TRUE(waitUntil([&] { return view.text("Label11") != L"Label11"; }));
    const std::wstring angle = view.text("Label11");
    std::printf("before the faults: Edit8 %s, Label11 %s\n", narrow(spacing).c_str(),
                narrow(angle).c_str());
    // Another angle, so that the one after the storm is written anew.
    stvor.replaceField("Edit7", L"25");
    stvor.click("Button2");
    ASSERT_TRUE(waitUntil([&] { return view.text("Label11") != angle; }));
    ASSERT_TRUE(stvor.noBox());

    // Button1 meets a text (the conversion fault, with its message made for
    // it); Button2 meets a zero distance (a division by zero trapped by the
    // floating-point unit).
    stvor.replaceField("Edit1", L"km");
    stvor.replaceField("Edit6", L"0");
    const std::wstring textFault = conversionFault(L"km");
    const std::wstring zeroFault = L"Floating point division by zero.";
    const DWORD thread = view.threadId();
    HWND main = stvor.mainWindow();

    FocusEvents events(stvor.program().processId());
    auto runFaults = [&](std::string_view button, int count, const std::wstring& message) {
        stvor.tabTo(button);
        const std::string failure =
            faultsByKeyboard(events, thread, main, view.control(button), count, message);
        EXPECT_EQ(failure, "") << button;
        return failure.empty();
    };

    ASSERT_TRUE(runFaults("Button1", warmUp / 2, textFault));
    ASSERT_TRUE(runFaults("Button2", warmUp / 2, zeroFault));
    // The heaps counted block by block, before the memory figures are taken
    // and after, so that loading the counting probe stays out of them.
    const HeapCounts heapsBefore =
        heapCensus(stvor.program().handle(), stvor.program().processId());
    const ProcessMemory before = processMemory(stvor.program().handle());

    // The storm in two halves of both kinds of fault: memory kept per fault
    // grows in both, while a step of the system's own (a page of code or of
    // a font paged in, more often on a busy machine) comes once, in one half.
    auto half = [&] {
        return runFaults("Button1", storm / 4, textFault) &&
               runFaults("Button2", storm / 4, zeroFault);
    };
    const ULONGLONG start = GetTickCount64();
    ASSERT_TRUE(half());
    const ProcessMemory halfway = processMemory(stvor.program().handle());
    ASSERT_TRUE(half());
    const ULONGLONG elapsed = GetTickCount64() - start;
    const ProcessMemory after = processMemory(stvor.program().handle());
    std::printf("%d faults in %llu ms, %.2f ms each\n", storm / 4 * 4, elapsed,
                static_cast<double>(elapsed) / (storm / 4 * 4));
    std::printf("private %zu -> %zu -> %zu, pagefile %zu -> %zu -> %zu, working set %zu -> %zu -> "
                "%zu bytes\n",
                before.privateBytes, halfway.privateBytes, after.privateBytes, before.pagefileBytes,
                halfway.pagefileBytes, after.pagefileBytes, before.workingSetBytes,
                halfway.workingSetBytes, after.workingSetBytes);
    auto growthOfBothHalves = [](std::size_t first, std::size_t middle, std::size_t last) {
        const std::size_t one = middle > first ? middle - first : 0;
        const std::size_t two = last > middle ? last - middle : 0;
        return std::min(one, two);
    };
    const HeapCounts heapsAfter = heapCensus(stvor.program().handle(), stvor.program().processId());
    std::printf("heaps %u -> %u, blocks in use %llu -> %llu holding %llu -> %llu bytes\n",
                heapsBefore.heaps, heapsAfter.heaps,
                static_cast<unsigned long long>(heapsBefore.busyBlocks),
                static_cast<unsigned long long>(heapsAfter.busyBlocks),
                static_cast<unsigned long long>(heapsBefore.busyBytes),
                static_cast<unsigned long long>(heapsAfter.busyBytes));
    EXPECT_LE(heapsAfter.busyBlocks, heapsBefore.busyBlocks + allowedBlockGrowth);
    EXPECT_LE(heapsAfter.busyBytes, heapsBefore.busyBytes + allowedByteGrowth);
    EXPECT_LE(growthOfBothHalves(before.privateBytes, halfway.privateBytes, after.privateBytes),
              allowedOwnGrowth);
    EXPECT_LE(growthOfBothHalves(before.pagefileBytes, halfway.pagefileBytes, after.pagefileBytes),
              allowedOwnGrowth);
    EXPECT_LE(
        growthOfBothHalves(before.workingSetBytes, halfway.workingSetBytes, after.workingSetBytes),
        allowedWorkingSetGrowth);

    ASSERT_TRUE(stvor.program().running());
    EXPECT_TRUE(IsWindowEnabled(main));
    stvor.replaceField("Edit1", L"1000");
    stvor.replaceField("Edit8", L"0");
    stvor.click("Button1");
    EXPECT_TRUE(stvor.waitForText("Edit8", spacing)) << narrow(view.text("Edit8"));
    stvor.replaceField("Edit6", L"30");
    stvor.replaceField("Edit7", L"20");
    stvor.click("Button2");
    EXPECT_TRUE(stvor.waitForText("Label11", angle)) << narrow(view.text("Label11"));
    EXPECT_TRUE(stvor.noBox());
}

} // namespace
