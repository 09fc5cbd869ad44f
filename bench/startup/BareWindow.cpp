// The yardstick for the program's start-up: a plain Win32 window with the
// same twenty controls at the same places, the same font and the same texts,
// built by the same toolchain, doing nothing else. Whatever the program costs
// beyond this is the price of its own machinery.
#include <windows.h>

namespace {

// One row per child control. The creation loop picks styles from the first letter of className
// alone, so a class starting with E or B is treated as an edit or a button.
struct LayoutEntry {
    const wchar_t* className;
    const wchar_t* text;
    int left, top, width, height;
};

// The layout in 96-dpi pixels, in the order the window declares its controls.
const LayoutEntry kControls[] = {
    {L"STATIC", L"Расстояние между створными знаками, км", 16, 112, 223, 13},
    {L"STATIC", L"Дальность действия створа, км", 16, 16, 164, 13},
    {L"EDIT", L"30", 248, 8, 33, 21},
    {L"STATIC", L"Горизонтальный критический угол, дуг мин", 16, 40, 222, 13},
    {L"EDIT", L"3", 248, 32, 33, 21},
    {L"STATIC", L"Допустимое боковое  уклонение, м", 16, 64, 181, 13},
    {L"EDIT", L"100", 248, 56, 33, 21},
    {L"BUTTON", L"Расчет", 24, 80, 75, 25},
    {L"STATIC", L"Высота ЗСЗ от уровня моря, м", 16, 160, 157, 13},
    {L"EDIT", L"50", 272, 152, 33, 21},
    {L"STATIC", L"Высота глаза наблюдателя, м", 16, 184, 154, 13},
    {L"EDIT", L"20", 272, 176, 33, 21},
    {L"STATIC", L"Расстояние от ПСЗ до любой точки створа, км", 16, 208, 238, 13},
    {L"EDIT", L"30", 272, 200, 33, 21},
    {L"STATIC", L"Высота ПСЗ от уровня моря, м", 16, 232, 158, 13},
    {L"EDIT", L"20", 272, 224, 33, 21},
    {L"BUTTON", L"Расчет вертикального  угла створа в  минутах", 16, 256, 257, 25},
    {L"STATIC", L"Пределы от 2 до 14 минут", 280, 264, 132, 13},
    {L"STATIC", L"Label11", 256, 288, 38, 13},
    {L"EDIT", L"Edit8", 248, 104, 49, 21},
};

// WM_CLOSE goes to DefWindowProcW, which destroys the window and so brings WM_DESTROY here. The 0
// posted then becomes the exit code; StartupBench rejects a program that ends with any other.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    // A system colour stands in for a brush as its index plus one, so that index 0 is not mistaken
    // for a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    constexpr int kWidth = 423, kHeight = 343;
    // Centres the outer frame, caption included: on a 1920 by 1080 screen, left is 748 and top is
    // 368.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    HWND window = CreateWindowExW(0, L"BareWindow", L"Расчет створа",
                                  WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, left, top, kWidth,
                                  kHeight, nullptr, nullptr, instance, nullptr);
    // A failed class registration ends here too, because the window cannot be created from an
    // unknown class.
    if (!window) return 1;

    // A negative height asks for a character height of 11 pixels, about 8 points at 96 dpi, rather
    // than a cell height.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"MS Sans Serif");
    // For a child window the menu argument carries its identifier, so the twenty controls get 100
    // to 119 in table order.
    int id = 100;
    for (const LayoutEntry& entry : kControls) {
        const bool edit = entry.className[0] == L'E';
        const bool button = entry.className[0] == L'B';
        const DWORD style = WS_CHILD | WS_VISIBLE | (edit || button ? WS_TABSTOP : 0) |
                            (edit ? ES_AUTOHSCROLL : 0) | (button ? BS_PUSHBUTTON : 0);
        HWND control =
            CreateWindowExW(edit ? WS_EX_CLIENTEDGE : 0, entry.className, entry.text, style,
                            entry.left, entry.top, entry.width, entry.height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        // Controls use the font without owning it, so the handle has to live until they are
        // destroyed. No redraw is asked for, as the parent is still hidden.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The layout fits the window, so neither scroll bar shows at this size.
    ShowScrollBar(window, SB_BOTH, FALSE);

    ShowWindow(window, showCommand);
    // Paints at once instead of waiting for the message loop to reach WM_PAINT.
    UpdateWindow(window);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the other dialog keys, and dispatches what it takes, so such a message
        // must not be dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
