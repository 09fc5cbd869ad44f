// What the window shows after it scrolls, compared pixel by pixel with what it
// shows once it has been made to draw itself and every control afresh: the
// two must be the same, whatever made it scroll (the focus moving by Tab and
// Shift+Tab, a click on a scroll bar's arrow, a change of the window's size).
// A window that moves its controls without moving their pictures with them
// shows pieces of old drawing at their former places, which only a full
// redraw clears. The window scrolls at 120, 144 and 192 pixels per inch at
// its stored size, since the scaled layout is larger than its client area,
// and at 96 once it is made smaller; the mouse wheel scrolls it too.
#include "Input.h"
#include "PixelsPerInch.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

struct DrawingCase {
    const char* name;
    DWORD pixelsPerInch;
    std::optional<SIZE> windowSize; // the outer size the window is given, if not its own
};

// The pixels of the window's client area, where it and its controls draw,
// once it has handled everything sent to it and its picture on the screen
// has stopped changing. The caret, which blinks on its own time, is left
// out. So are the frame and the scroll bars, which the system draws on its
// own: an arrow shows pressed or lit while the mouse is on it.
class WindowPicture {
public:
    static WindowPicture of(HWND window);
    // The number of pixels that differ, and the rectangle that holds them.
    int differences(const WindowPicture& other, RECT& bounds) const;
    const ScreenImage& image() const { return image_; }

private:
    ScreenImage image_;
    RECT caret_{}; // relative to the image; empty when no caret shows
};

// Every message sent before is handled once the window answers this one.
void waitUntilHandled(HWND window) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 3000, &result);
}

BOOL CALLBACK addChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// No part of the window or of its controls waits to be drawn.
bool nothingLeftToDraw(HWND window) {
    std::vector<HWND> windows{window};
    EnumChildWindows(window, &addChild, reinterpret_cast<LPARAM>(&windows));
    for (HWND each : windows)
        if (GetUpdateRect(each, nullptr, FALSE)) return false;
    return true;
}

RECT caretOnScreen(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndCaret)
        return {};
    RECT caret = info.rcCaret;
    MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
    InflateRect(&caret, 1, 1);
    return caret;
}

WindowPicture WindowPicture::of(HWND window) {
    waitUntilHandled(window);
    waitUntil([&] { return nothingLeftToDraw(window); }, 2000);
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    auto take = [&] {
        WindowPicture picture;
        picture.image_ = ScreenImage::capture(rect);
        const RECT caret = caretOnScreen(window);
        if (!IsRectEmpty(&caret))
            picture.caret_ = {caret.left - rect.left, caret.top - rect.top, caret.right - rect.left,
                              caret.bottom - rect.top};
        return picture;
    };
    // The program draws into a picture of its own that the system puts on
    // the screen a little later, once the program waits for input again.
    WindowPicture last = take();
    for (int tries = 0; tries < 40; ++tries) {
        Sleep(25);
        WindowPicture now = take();
        RECT bounds{};
        if (now.differences(last, bounds) == 0) return now;
        last = std::move(now);
    }
    return last;
}

int WindowPicture::differences(const WindowPicture& other, RECT& bounds) const {
    bounds = {};
    if (image_.width() != other.image_.width() || image_.height() != other.image_.height())
        return -1;
    int count = 0;
    bounds = {image_.width(), image_.height(), 0, 0};
    for (int y = 0; y < image_.height(); ++y)
        for (int x = 0; x < image_.width(); ++x) {
            const POINT at{x, y};
            if (PtInRect(&caret_, at) || PtInRect(&other.caret_, at)) continue;
            if (image_.pixel(x, y) == other.image_.pixel(x, y)) continue;
            ++count;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    if (count == 0) bounds = {};
    return count;
}

// The child-window identifier tells the control: Edit1 is 101, Button2 302.
std::string controlName(HWND control) {
    const int id = GetDlgCtrlID(control);
    const char* kind = id / 100 == 1 ? "Edit" : id / 100 == 2 ? "Label" : "Button";
    return control ? kind + std::to_string(id % 100) : "nothing";
}

class ScrolledDrawing : public ::testing::TestWithParam<DrawingCase> {
protected:
    void SetUp() override {
        const DrawingCase& drawing = GetParam();
        stvor_ = startAt(drawing.pixelsPerInch, [] { return std::make_unique<RunningStvor>(); });
        if (drawing.windowSize) resizeTo(*drawing.windowSize);
        waitUntilHandled(window());
    }

    // Drags the window's bottom right corner, as a person makes it smaller
    // or larger.
    void resizeTo(SIZE size) {
        const RECT outer = windowRect(window());
        const POINT corner{outer.right - 2, outer.bottom - 2};
        const POINT to{outer.left + size.cx - 2, outer.top + size.cy - 2};
        // The system's sizing takes the mouse's moves only once it has
        // taken the press: the mouse goes to the new corner again until the
        // window has followed it there.
        auto reached = [&] {
            const RECT now = windowRect(window());
            return now.right - now.left == size.cx && now.bottom - now.top == size.cy;
        };
        waitUntilHandled(window());
        moveMouseTo(corner);
        pressLeftButton(corner);
        for (int tries = 0; tries < 40 && !reached(); ++tries) {
            moveMouseTo(to);
            waitUntil(reached, 50);
        }
        releaseLeftButton(to);
        ASSERT_TRUE(reached()) << "the window was not resized to " << size.cx << " x " << size.cy
                               << " from " << outer.right - outer.left << " x "
                               << outer.bottom - outer.top << "; now "
                               << windowRect(window()).right - windowRect(window()).left << " x "
                               << windowRect(window()).bottom - windowRect(window()).top;
        // The size has followed the mouse before the system's sizing has
        // taken the release: until it has, the sizing holds the mouse, and a
        // wheel turned meanwhile goes to it and not to the window.
        EXPECT_TRUE(waitUntil([&] { return !inSizing(); })) << "the sizing never ended";
    }

    // Whether the window's thread is still in the system's sizing of it.
    bool inSizing() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(window(), nullptr), &info) &&
               (info.flags & GUI_INMOVESIZE) != 0;
    }

    HWND window() const { return stvor_->mainWindow(); }
    HWND focus() const { return stvor_->view().focusWindow(); }

    // Where the window has scrolled Edit1, which at the start stands at the
    // top of the client area: the scrolling shows in its place.
    POINT edit1Place() const {
        RECT rect = windowRect(GetDlgItem(window(), 101));
        MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&rect), 2);
        return {rect.left, rect.top};
    }

    // Compares the window as it is with the window drawn afresh; on a
    // difference keeps both pictures beside the build for a person to see.
    bool drawnAsAfresh(const std::string& step) {
        const WindowPicture shown = WindowPicture::of(window());
        RedrawWindow(window(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const WindowPicture afresh = WindowPicture::of(window());
        RECT bounds{};
        const int count = shown.differences(afresh, bounds);
        if (count == 0) return true;
        ADD_FAILURE() << step << ": " << count << " pixels differ from a full redraw, within "
                      << bounds.left << "," << bounds.top << " to " << bounds.right << ","
                      << bounds.bottom << " of the client area";
        keep(shown, afresh, step);
        return false;
    }

    void keep(const WindowPicture& shown, const WindowPicture& afresh, const std::string& step) {
        const auto folder = std::filesystem::path(windowsPath(STVOR_E2E_WORK_DIR)) / L"drawing";
        std::filesystem::create_directories(folder);
        const std::string name =
            std::string(GetParam().name) + "-" + phase_ + "-" + std::to_string(++kept_);
        shown.image().saveBmp((folder / (name + "-shown.bmp")).wstring());
        afresh.image().saveBmp((folder / (name + "-afresh.bmp")).wstring());
        std::printf("kept %s for %s\n", name.c_str(), step.c_str());
    }

    std::unique_ptr<RunningStvor> stvor_;
    const char* phase_ = "";
    int kept_ = 0;
};

TEST_P(ScrolledDrawing, EveryTabStepShowsWhatAFullRedrawShows) {
    phase_ = "tab";
    ASSERT_TRUE(GetWindowLongW(window(), GWL_STYLE) & WS_VSCROLL) << "the window does not scroll";
    // A whole cycle forwards, then one backwards.
    int steps = 0, differing = 0, scrolled = 0;
    for (const bool backwards : {false, true}) {
        for (int step = 0; step < 10; ++step) {
            const HWND from = focus();
            const POINT place = edit1Place();
            if (backwards)
                pressChord({VK_SHIFT}, VK_TAB);
            else
                pressKey(VK_TAB);
            ASSERT_TRUE(waitUntil([&] { return focus() != from && focus() != nullptr; }));
            waitUntilHandled(window());
            const POINT now = edit1Place();
            if (now.x != place.x || now.y != place.y) ++scrolled;
            ++steps;
            const std::string name = std::string(backwards ? "Shift+Tab" : "Tab") + " from " +
                                     controlName(from) + " to " + controlName(focus());
            if (!drawnAsAfresh(name)) ++differing;
        }
    }
    std::printf("%s: %d of %d steps differ from a full redraw; %d steps scrolled\n",
                GetParam().name, differing, steps, scrolled);
    EXPECT_GT(scrolled, 0) << "no step scrolled the window: nothing was tried";
}

// Each arrow of both bars, clicked a few times: down and right from the top
// left, then up and left back again; then the window made larger while it
// is scrolled, which takes the scrolling back as far as the larger client
// area needs.
TEST_P(ScrolledDrawing, ScrollBarArrowsAndResizingShowWhatAFullRedrawShows) {
    phase_ = "arrows";
    const RECT client = stvor_->view().clientRectOnScreen();
    const LONG style = GetWindowLongW(window(), GWL_STYLE);
    ASSERT_TRUE(style & WS_VSCROLL);
    const bool horizontal = (style & WS_HSCROLL) != 0;
    const int arrow = GetSystemMetrics(SM_CXVSCROLL) / 2;
    struct Arrow {
        const char* name;
        POINT at;
    };
    std::vector<Arrow> arrows{{"down", {client.right + arrow, client.bottom - arrow}}};
    if (horizontal) arrows.push_back({"right", {client.right - arrow, client.bottom + arrow}});
    arrows.push_back({"up", {client.right + arrow, client.top + arrow}});
    if (horizontal) arrows.push_back({"left", {client.left + arrow, client.bottom + arrow}});

    int differing = 0, clicks = 0;
    for (const Arrow& a : arrows)
        for (int click = 1; click <= 3; ++click) {
            const POINT place = edit1Place();
            clickAt(a.at);
            ASSERT_TRUE(waitUntil([&] {
                const POINT now = edit1Place();
                return now.x != place.x || now.y != place.y;
            })) << "a click on the "
                << a.name << " arrow did not scroll";
            ++clicks;
            if (!drawnAsAfresh(std::string("click ") + std::to_string(click) + " on the " + a.name +
                               " arrow"))
                ++differing;
        }

    // Scrolled down (and right) once more, then the window grows.
    for (const Arrow& a : arrows)
        if (a.name == std::string("down") || a.name == std::string("right"))
            for (int click = 0; click < 3; ++click)
                clickAt(a.at);
    waitUntilHandled(window());
    const POINT before = edit1Place();
    const RECT outer = windowRect(window());
    resizeTo({outer.right - outer.left + 40, outer.bottom - outer.top + 40});
    waitUntilHandled(window());
    const POINT after = edit1Place();
    EXPECT_TRUE(after.x != before.x || after.y != before.y) << "growing did not scroll back";
    if (!drawnAsAfresh("the window grown by 40 x 40 while scrolled")) ++differing;
    std::printf("%s: %d of %d arrow clicks and resizes differ from a full redraw\n",
                GetParam().name, differing, clicks + 1);
}

// The mouse wheel, a notch at a time: down (and with Shift to the right)
// to the end, then back up and left, each step compared with a full redraw.
TEST_P(ScrolledDrawing, WheelNotchesShowWhatAFullRedrawShows) {
    phase_ = "wheel";
    const RECT client = stvor_->view().clientRectOnScreen();
    const bool horizontal = (GetWindowLongW(window(), GWL_STYLE) & WS_HSCROLL) != 0;
    // The wheel turns where the mouse is: once it is there.
    const POINT centre = centreOf(client);
    moveMouseTo(centre);
    ASSERT_TRUE(waitUntil([&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == centre.x && at.y == centre.y;
    })) << "the mouse never reached the window's middle";
    waitUntilHandled(window());
    struct Turn {
        const char* name;
        int delta;
        bool shift;
    };
    std::vector<Turn> turns{{"down", -WHEEL_DELTA, false}};
    if (horizontal) turns.push_back({"Shift and down: right", -WHEEL_DELTA, true});
    turns.push_back({"up", WHEEL_DELTA, false});
    if (horizontal) turns.push_back({"Shift and up: left", WHEEL_DELTA, true});
    int differing = 0, notches = 0;
    for (const Turn& turn : turns)
        for (int notch = 1; notch <= 3; ++notch) {
            const POINT place = edit1Place();
            turnWheel(turn.delta, false,
                      turn.shift ? std::initializer_list<WORD>{VK_SHIFT}
                                 : std::initializer_list<WORD>{});
            ASSERT_TRUE(waitUntil([&] {
                const POINT now = edit1Place();
                return now.x != place.x || now.y != place.y;
            })) << "notch "
                << notch << " " << turn.name << " did not scroll";
            ++notches;
            if (!drawnAsAfresh(std::string("notch ") + std::to_string(notch) + " " + turn.name))
                ++differing;
        }
    std::printf("%s: %d of %d wheel notches differ from a full redraw\n", GetParam().name,
                differing, notches);
}

const DrawingCase drawingCases[] = {
    {"At120", 120, std::nullopt},
    {"At144", 144, std::nullopt},
    {"At192", 192, std::nullopt},
    {"At96InASmallWindow", 96, SIZE{330, 260}},
};

INSTANTIATE_TEST_SUITE_P(Scrolled, ScrolledDrawing, ::testing::ValuesIn(drawingCases),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
