// The window under a person's hands when it is smaller than its layout: at
// 120 pixels per inch its controls reach beyond its client area, so both
// scroll bars show. The mouse wheel (and the horizontal wheel, and Shift with
// the wheel) scrolls it as the scroll bars' arrows do, by as many lines a
// notch as the system's settings say, and does nothing where nothing is left
// to scroll; maximising, restoring and resizing keep the control with the
// focus in view; the smallest window still shows its caption's buttons.
#include "Input.h"
#include "NonClientHit.h"
#include "PixelsPerInch.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace e2e;

namespace {

constexpr int edit1Id = 101, edit7Id = 107, button2Id = 302;

std::string describe(POINT p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}
std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

RECT clientRectOf(HWND window, HWND child) {
    RECT rect = windowRect(child);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL CALLBACK addChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// A user-level setting of HKCU\Control Panel\Desktop, which a program reads
// when it first asks for it: set for one start of the program, then put back.
class DesktopSetting {
public:
    DesktopSetting(const wchar_t* name, const wchar_t* value) : name_(name) {
        wchar_t former[64] = {};
        DWORD size = sizeof former;
        if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, former, &size) ==
            ERROR_SUCCESS)
            former_ = former;
        write(value);
    }
    ~DesktopSetting() {
        if (former_)
            write(former_->c_str());
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name_);
    }
    DesktopSetting(const DesktopSetting&) = delete;
    DesktopSetting& operator=(const DesktopSetting&) = delete;

private:
    static constexpr const wchar_t* key = L"Control Panel\\Desktop";
    void write(const wchar_t* value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, key, name_, REG_SZ, value,
                        static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    }
    const wchar_t* name_;
    std::optional<std::wstring> former_;
};

// The program started at 120 pixels per inch, where both scroll bars show,
// seen through its controls' identifiers and places.
class ScrollingWindow {
public:
    explicit ScrollingWindow(DWORD pixelsPerInch = 120)
        : stvor_(startAt(pixelsPerInch, [] { return std::make_unique<RunningStvor>(); })),
          origin_(place(edit1Id)) {
        std::vector<HWND> children;
        EnumChildWindows(window(), &addChild, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children) {
            const RECT r = clientRectOf(window(), child);
            origins_.push_back({child, {r.left, r.top}});
        }
    }

    RunningStvor& stvor() { return *stvor_; }
    HWND window() const { return stvor_->mainWindow(); }
    HWND control(int id) const { return GetDlgItem(window(), id); }
    POINT place(int id) const {
        const RECT r = clientRectOf(window(), control(id));
        return {r.left, r.top};
    }
    // How far the controls are scrolled: Edit1's place against the one it
    // had at the start, when nothing was scrolled.
    POINT offset() const {
        const POINT now = place(edit1Id);
        return {origin_.x - now.x, origin_.y - now.y};
    }
    // Every control moved by `wanted` from its place at the start: the
    // program moves them one after another, and Edit1 may be back while the
    // last are still on their way.
    bool waitForOffset(POINT wanted, unsigned timeoutMs = 5000) const {
        return waitUntil(
            [&] {
                for (const auto& [child, origin] : origins_) {
                    const RECT r = clientRectOf(window(), child);
                    if (origin.x - r.left != wanted.x || origin.y - r.top != wanted.y) return false;
                }
                return true;
            },
            timeoutMs);
    }
    bool waitForOffsetChange(POINT from) const {
        return waitUntil([&] {
            const POINT now = offset();
            return now.x != from.x || now.y != from.y;
        });
    }
    RECT client() const {
        RECT r{};
        GetClientRect(window(), &r);
        return r;
    }
    // The farthest the window can scroll: where its controls' far edges
    // meet the client area's.
    POINT farthest() const {
        std::vector<HWND> children;
        EnumChildWindows(window(), &addChild, reinterpret_cast<LPARAM>(&children));
        const POINT now = offset();
        LONG right = 0, bottom = 0;
        for (HWND child : children) {
            const RECT r = clientRectOf(window(), child);
            right = std::max(right, r.right + now.x);
            bottom = std::max(bottom, r.bottom + now.y);
        }
        const RECT area = client();
        return {std::max<LONG>(0, right - area.right), std::max<LONG>(0, bottom - area.bottom)};
    }
    bool inView(int id) const {
        const RECT r = clientRectOf(window(), control(id));
        const RECT area = client();
        return r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom;
    }
    bool focusOn(int id) const { return stvor_->view().focusWindow() == control(id); }
    void tabTo(int id) {
        for (int step = 0; step < 12 && !focusOn(id); ++step) {
            const HWND from = stvor_->view().focusWindow();
            pressKey(VK_TAB);
            waitUntil([&] { return stvor_->view().focusWindow() != from; });
        }
    }
    SIZE outerSize() const {
        const RECT r = windowRect(window());
        return {r.right - r.left, r.bottom - r.top};
    }

private:
    std::unique_ptr<RunningStvor> stvor_;
    POINT origin_;
    std::vector<std::pair<HWND, POINT>> origins_; // each control's place, nothing scrolled
};

UINT wheelSetting(UINT action) {
    UINT value = 3;
    SystemParametersInfoW(action, 0, &value, 0);
    return value;
}

// One notch, turned with the mouse on the client area.
void notch(const ScrollingWindow& w, int notches, bool horizontal = false,
           std::initializer_list<WORD> modifiers = {}) {
    RECT area = w.client();
    MapWindowPoints(w.window(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    const POINT centre = centreOf(area);
    moveMouseTo(centre);
    // The wheel turns where the mouse is, with the keys held as they are:
    // once the mouse is there and an earlier notch's keys are up.
    waitUntil([&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == centre.x && at.y == centre.y &&
               (GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0;
    });
    turnWheel(notches * WHEEL_DELTA, horizontal, modifiers);
}

TEST(Wheel, ScrollsTheWindowAsItsArrowsDoByTheSystemsLinesAndCharactersANotch) {
    ScrollingWindow w;
    const LONG style = GetWindowLongW(w.window(), GWL_STYLE);
    ASSERT_TRUE((style & WS_VSCROLL) && (style & WS_HSCROLL)) << "the window does not scroll";
    const int lines = static_cast<int>(wheelSetting(SPI_GETWHEELSCROLLLINES));
    const int chars = static_cast<int>(wheelSetting(SPI_GETWHEELSCROLLCHARS));
    ASSERT_GT(lines, 0);
    ASSERT_GT(chars, 0);

    // A line, as a click on the vertical bar's lower arrow scrolls it.
    RECT area = w.client();
    MapWindowPoints(w.window(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL) / 2;
    clickAt({area.right + arrow, area.bottom - arrow});
    ASSERT_TRUE(w.waitForOffsetChange({0, 0})) << "the arrow did not scroll";
    const int line = w.offset().y;
    clickAt({area.right + arrow, area.top + arrow});
    ASSERT_TRUE(w.waitForOffset({0, 0}));
    const POINT end = w.farthest();
    ASSERT_GT(end.x, 0);
    ASSERT_GT(end.y, 0);
    auto down = [&](int notches) { return std::min<LONG>(end.y, notches * lines * line); };
    auto across = [&](int notches) { return std::min<LONG>(end.x, notches * chars * line); };

    struct Step {
        const char* name;
        int notches;
        bool horizontal;
        bool shift;
        POINT wanted; // the offset after the step
    };
    const Step steps[] = {
        {"a notch towards the user", -1, false, false, {0, down(1)}},
        {"another", -1, false, false, {0, down(2)}},
        {"a notch back", 1, false, false, {0, down(1)}},
        {"two notches back, one of them past the top", 2, false, false, {0, 0}},
        {"the horizontal wheel to the right", 1, true, false, {across(1), 0}},
        {"Shift with the wheel away from the user: to the left", 1, false, true, {0, 0}},
        {"Shift with the wheel towards the user: to the right", -1, false, true, {across(1), 0}},
        {"the horizontal wheel to the left", -1, true, false, {0, 0}},
        {"far down, to the end", -60, false, false, {0, end.y}},
        {"far right, to the end", 60, true, false, end},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        notch(w, step.notches, step.horizontal,
              step.shift ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{});
        EXPECT_TRUE(w.waitForOffset(step.wanted))
            << "scrolled to " << describe(w.offset()) << ", not " << describe(step.wanted)
            << " (a line is " << line << " pixels, " << lines << " lines and " << chars
            << " characters a notch)";
    }

    // At the end a notch further does nothing: the notch back after it, in
    // the same queue, comes from the end.
    notch(w, -1);
    notch(w, 1);
    EXPECT_TRUE(w.waitForOffset({end.x, end.y - std::min<LONG>(end.y, lines * line)}))
        << "scrolled to " << describe(w.offset());
    // The wheel's fine steps add up: four quarters of a notch make one.
    for (int quarter = 0; quarter < 4; ++quarter)
        turnWheel(WHEEL_DELTA / 4);
    EXPECT_TRUE(w.waitForOffset({end.x, std::max<LONG>(0, end.y - 2 * lines * line)}))
        << "scrolled to " << describe(w.offset());
}

// The system's setting of lines a notch, read by the program when it starts.
TEST(Wheel, FollowsTheSystemsSettingOfLinesANotch) {
    for (const wchar_t* lines : {L"1", L"5"}) {
        SCOPED_TRACE(narrow(lines));
        const DesktopSetting setting(L"WheelScrollLines", lines);
        ScrollingWindow w;
        RECT area = w.client();
        MapWindowPoints(w.window(), nullptr, reinterpret_cast<POINT*>(&area), 2);
        const int arrow = GetSystemMetrics(SM_CXVSCROLL) / 2;
        clickAt({area.right + arrow, area.bottom - arrow});
        ASSERT_TRUE(w.waitForOffsetChange({0, 0}));
        const int line = w.offset().y;
        notch(w, -1);
        EXPECT_TRUE(w.waitForOffset({0, std::min<LONG>(w.farthest().y, line * (1 + _wtoi(lines)))}))
            << "scrolled to " << describe(w.offset()) << " with a line of " << line;
        PostMessageW(w.window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(w.stvor().waitForExit(), 0u);
    }
}

// Maximised at 96 pixels per inch the window shows its whole layout: no
// wheel moves anything.
TEST(Wheel, DoesNothingWhereNothingIsToScroll) {
    ScrollingWindow w(96);
    // Maximised it shows its whole layout under every code page.
    PostMessageW(w.window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] { return IsZoomed(w.window()) && w.client().right > 1000; }));
    ASSERT_TRUE(waitUntil(
        [&] { return !(GetWindowLongW(w.window(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)); }));
    ASSERT_FALSE(GetWindowLongW(w.window(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    const POINT before = w.place(edit1Id);
    notch(w, -3);
    notch(w, 3, true);
    notch(w, -3, false, {VK_SHIFT});
    // Tab comes after the wheel in the same queue: once the focus has moved,
    // the program has taken every notch.
    ASSERT_TRUE(w.stvor().tabBarrier());
    const POINT after = w.place(edit1Id);
    EXPECT_EQ(describe(after), describe(before));
    EXPECT_FALSE(GetWindowLongW(w.window(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

// Drags the window's bottom right corner towards `to` (a size), as a person
// makes it smaller or larger; the system's sizing takes the moves only once
// it has taken the press, so the mouse goes there again until the window
// has followed. Returns the outer size it got.
SIZE dragCornerTowards(const ScrollingWindow& w, SIZE to) {
    const RECT outer = windowRect(w.window());
    const POINT corner{outer.right - 2, outer.bottom - 2};
    const POINT target{outer.left + to.cx - 2, outer.top + to.cy - 2};
    const SIZE from = w.outerSize();
    auto followed = [&] {
        const SIZE now = w.outerSize();
        return now.cx != from.cx && now.cy != from.cy;
    };
    moveMouseTo(corner);
    pressLeftButton(corner);
    for (int tries = 0; tries < 100 && !followed(); ++tries) {
        moveMouseTo(target);
        waitUntil(followed, 50);
    }
    releaseLeftButton(target);
    return w.outerSize();
}

// Clicks the caption's button once the window, just maximised or restored
// perhaps, answers with it at its place.
void clickCaptionButton(HWND window, int hitCode) {
    std::optional<POINT> at;
    ASSERT_TRUE(waitUntil([&] { return (at = titleBarPoint(window, hitCode)).has_value(); }))
        << "no caption button " << hitCode << " in a window at " << describe(windowRect(window));
    clickAt(*at);
}

TEST(Sizing, MaximiseAndRestoreKeepTheFocusedControlInViewAndTheScrolling) {
    ScrollingWindow w;
    for (const int id : {edit7Id, button2Id}) {
        SCOPED_TRACE(id);
        w.tabTo(id);
        ASSERT_TRUE(w.focusOn(id));
        ASSERT_TRUE(waitUntil([&] { return w.inView(id); })) << "Tab did not scroll it in view";
        const POINT scrolled = w.offset();
        const SIZE size = w.outerSize();

        clickCaptionButton(w.window(), HTMAXBUTTON);
        ASSERT_TRUE(waitUntil([&] { return IsZoomed(w.window()) != FALSE; })) << "not maximised";
        EXPECT_TRUE(waitUntil([&] { return w.inView(id); }));
        clickCaptionButton(w.window(), HTMAXBUTTON);
        ASSERT_TRUE(waitUntil([&] {
            const SIZE now = w.outerSize();
            return !IsZoomed(w.window()) && now.cx == size.cx && now.cy == size.cy;
        })) << "not restored";
        EXPECT_TRUE(waitUntil([&] { return w.inView(id); }))
            << "at " << describe(clientRectOf(w.window(), w.control(id))) << " in a client area of "
            << describe(w.client());
        EXPECT_TRUE(w.waitForOffset(scrolled))
            << "scrolled to " << describe(w.offset()) << ", not back to " << describe(scrolled);
        EXPECT_TRUE(w.focusOn(id));
    }
}

TEST(Sizing, AResizeKeepsTheFocusedControlInView) {
    ScrollingWindow w;
    w.tabTo(edit7Id);
    ASSERT_TRUE(waitUntil([&] { return w.inView(edit7Id); }));
    const SIZE smaller = dragCornerTowards(w, {300, 230});
    EXPECT_LT(smaller.cx, 423);
    EXPECT_TRUE(waitUntil([&] { return w.inView(edit7Id); }))
        << "at " << describe(clientRectOf(w.window(), w.control(edit7Id)))
        << " in a client area of " << describe(w.client());
}

// Made as small as the mouse can make it, the window still shows its
// minimise, maximise and close buttons in its caption, each drawn as it is
// at the full size, and neither scroll bar reaches into the caption.
TEST(Sizing, TheSmallestWindowKeepsItsCaptionButtons) {
    ScrollingWindow w;
    struct Button {
        int hit;
        RECT rect; // relative to the window's top right corner
        ScreenImage picture;
    };
    std::vector<Button> buttons;
    const int size = GetSystemMetrics(SM_CYCAPTION) - 4;
    auto pictureAt = [&](POINT centre) {
        return ScreenImage::capture({centre.x - size / 2 + 1, centre.y - size / 2 + 1,
                                     centre.x + size / 2 - 1, centre.y + size / 2 - 1});
    };
    moveMouseTo({5, 5});
    for (const int hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE}) {
        const std::optional<POINT> at = titleBarPoint(w.window(), hit);
        ASSERT_TRUE(at) << "no caption button " << hit << " at the full size";
        buttons.push_back({hit, {}, pictureAt(*at)});
    }

    dragCornerTowards(w, {1, 1});
    moveMouseTo({5, 5});
    const RECT outer = windowRect(w.window());
    RecordProperty("smallest", std::to_string(outer.right - outer.left) + " x " +
                                   std::to_string(outer.bottom - outer.top));
    RECT client = w.client();
    MapWindowPoints(w.window(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.hit);
        const std::optional<POINT> at = titleBarPoint(w.window(), button.hit);
        ASSERT_TRUE(at) << "the caption button is gone at " << describe(outer);
        EXPECT_LT(at->y, client.top);
        EXPECT_TRUE(waitUntil([&] { return pictureAt(*at) == button.picture; }))
            << "the button is not drawn whole at " << describe(*at) << " in a window at "
            << describe(outer);
    }
    keepScreenPicture(L"smallest-window");
}

} // namespace
