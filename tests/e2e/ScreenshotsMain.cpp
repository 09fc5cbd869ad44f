// Takes the pictures of the window for the README: the window as it comes up,
// and after both calculations with the texts at start. Writes BMP files into
// the folder given as the first argument; scripts/screenshots turns them into
// PNG. Exits non-zero when the window does not behave as the pictures expect.
#include "Input.h"
#include "RunningStvor.h"
#include "ScreenImage.h"
#include "TopWindows.h"
#include "Wait.h"

#include <cstdio>
#include <string>

using namespace e2e;

namespace {

// The whole window, frame and title bar included.
void saveWindow(const RunningStvor& stvor, const std::wstring& path) {
    ScreenImage::capture(windowRect(stvor.mainWindow())).saveBmp(path);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stvor_screenshots FOLDER [PREFIX]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const std::wstring prefix = argc > 2 ? argv[2] : L"window";
    try {
        RunningStvor stvor;
        // Park the pointer away from the window so no button shows it hovering.
        moveMouseTo({5, 5});
        saveWindow(stvor, folder + L"\\" + prefix + L"-start.bmp");

        stvor.click("Button1");
        if (!waitUntil([&] { return stvor.view().text("Edit8") != L"Edit8"; })) return 1;
        stvor.click("Button2");
        if (!waitUntil([&] { return stvor.view().text("Label11") != L"Label11"; })) return 1;
        moveMouseTo({5, 5});
        // Let the label's repaint reach the screen before the picture.
        const RECT label = stvor.view().screenRectOf("Label11");
        const ScreenImage before = ScreenImage::capture(label);
        waitUntil([&] { return !(ScreenImage::capture(label) == before); }, 300);
        saveWindow(stvor, folder + L"\\" + prefix + L"-results.bmp");
        std::printf("Edit8 %s, Label11 %s\n", narrow(stvor.view().text("Edit8")).c_str(),
                    narrow(stvor.view().text("Label11")).c_str());
        PostMessageW(stvor.mainWindow(), WM_CLOSE, 0, 0);
        return stvor.waitForExit() == 0u ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
