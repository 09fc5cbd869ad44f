/*
 * Finds a program's message box from outside and reads or answers it through its child windows. A
 * caller waits for the box by process id, then wraps the handle in a view, whose methods look the
 * children up afresh at each call. The one action is a click at the button's place on the screen.
 */
#include "MessageBoxView.h"

#include "Input.h"
#include "TopWindows.h"
#include "Wait.h"

#include <stdexcept>

namespace e2e {

namespace {

// Returning TRUE keeps the enumeration going; FALSE would end it at this child.
BOOL CALLBACK collectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

std::wstring MessageBoxView::caption() const { return windowText(box_); }

std::wstring MessageBoxView::text() const {
    HWND message = GetDlgItem(box_, 0xFFFF);
    return message ? windowText(message) : L"<no message static>";
}

std::vector<HWND> MessageBoxView::buttons() const {
    std::vector<HWND> found;
    for (HWND child : children(box_)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // Button types are numbers in the low bits, not separate flags, so they are masked and
        // compared whole: an auto check box is 3, which contains the 1 of BS_DEFPUSHBUTTON.
        const LONG type = style & BS_TYPEMASK;
        if (className(child) == L"Button" && (style & WS_VISIBLE) &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            found.push_back(child);
    }
    return found;
}

std::vector<std::wstring> MessageBoxView::buttonTexts() const {
    std::vector<std::wstring> texts;
    for (HWND button : buttons()) texts.push_back(windowText(button));
    return texts;
}

bool MessageBoxView::hasIcon() const {
    for (HWND child : children(box_)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (className(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
            (style & WS_VISIBLE) && SendMessageW(child, STM_GETICON, 0, 0))
            return true;
    }
    return false;
}

void MessageBoxView::clickOnlyButton() const {
    auto found = buttons();
    if (found.size() != 1) throw std::runtime_error("the box has not exactly one button");
    clickAt(centreOf(windowRect(found.front())));
}

HWND waitForMessageBox(DWORD processId, unsigned timeoutMs) {
    HWND box = nullptr;
    waitUntil(
        [&] {
            auto boxes = messageBoxes(processId);
            // Several boxes at once count as none, so the wait goes on until exactly one is there.
            box = boxes.size() == 1 ? boxes.front() : nullptr;
            // A box is ready once its message is in place.
            return box && GetDlgItem(box, 0xFFFF);
        },
        timeoutMs);
    return box;
}

} // namespace e2e
