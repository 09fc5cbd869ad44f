#include "Input.h"

#include <vector>

namespace e2e {

namespace {

// These keys share their scan codes with the numeric keypad; the extended flag is what marks them
// as the separate keys.
bool isExtended(WORD key) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE: return true;
    default: return false;
    }
}

INPUT keyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (isExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void send(std::vector<INPUT>& inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT mouseInput(DWORD flags, POINT screen) {
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Rounded up, so that scaling back and rounding down lands on the same pixel: with a width of
    // 1000, pixel 1 becomes 66, and 66 * 1000 / 65536 is 1 again, where 65 would give 0.
    input.mi.dx = (screen.x * 65536 + width - 1) / width;
    input.mi.dy = (screen.y * 65536 + height - 1) / height;
    // The move flag makes a button event carry its own position, so a press or release also brings
    // the pointer to the point.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

} // namespace

void pressKey(WORD virtualKey) {
    pressChord({}, virtualKey);
}

void pressChord(std::initializer_list<WORD> modifiers, WORD virtualKey) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(keyInput(modifier, false));
    inputs.push_back(keyInput(virtualKey, false));
    inputs.push_back(keyInput(virtualKey, true));
    // Modifiers are let go in the reverse of the order they were pressed: Control, Shift, key ends
    // with Shift up, then Control up.
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
        inputs.push_back(keyInput(*m, true));
    send(inputs);
}

void typeText(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        for (bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the virtual key stays 0 and the scan code field holds a
            // UTF-16 unit. A character outside the basic plane goes as two units, each with its
            // own down and up.
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    send(inputs);
}

void moveMouseTo(POINT screen) {
    std::vector<INPUT> inputs{mouseInput(0, screen)};
    send(inputs);
}

void clickAt(POINT screen) {
    std::vector<INPUT> inputs{mouseInput(0, screen), mouseInput(MOUSEEVENTF_LEFTDOWN, screen),
                              mouseInput(MOUSEEVENTF_LEFTUP, screen)};
    send(inputs);
}

void pressLeftButton(POINT screen) {
    std::vector<INPUT> inputs{mouseInput(MOUSEEVENTF_LEFTDOWN, screen)};
    send(inputs);
}

void releaseLeftButton(POINT screen) {
    std::vector<INPUT> inputs{mouseInput(MOUSEEVENTF_LEFTUP, screen)};
    send(inputs);
}

void turnWheel(int delta, bool horizontal, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(keyInput(modifier, false));
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.mouseData = static_cast<DWORD>(delta);
    wheel.mi.dwFlags = horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL;
    inputs.push_back(wheel);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
        inputs.push_back(keyInput(*m, true));
    send(inputs);
}

POINT centreOf(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace e2e
