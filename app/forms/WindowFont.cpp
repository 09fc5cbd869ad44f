#include "WindowFont.h"

#include "DeviceContext.h"

#include <cwchar>

namespace stvor::forms {

namespace {

HFONT CreateFace(const wchar_t* face, int height, BYTE charset) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// The face and character set that the system really selects for `font`.
struct Selected {
    wchar_t face[LF_FACESIZE] = {};
    int charset = 0;
};

Selected SelectedFor(HFONT font) {
    Selected selected;
    const DcWithFont screen(nullptr, font);
    GetTextFaceW(screen.Handle(), LF_FACESIZE, selected.face);
    selected.charset = GetTextCharset(screen.Handle());
    return selected;
}

} // namespace

HFONT CreateWindowFont(const wchar_t* face, int height, BYTE charset) {
    if (HFONT font = CreateFace(face, height, DEFAULT_CHARSET)) {
        if (SelectedFor(font).charset == charset) return font;
        DeleteObject(font);
    }
    const wchar_t* const candidates[] = {face, L"Microsoft Sans Serif", L"Tahoma", L"Arial"};
    for (const wchar_t* candidate : candidates) {
        HFONT font = CreateFace(candidate, height, charset);
        if (!font) continue;
        const Selected selected = SelectedFor(font);
        if (selected.charset == charset && _wcsicmp(selected.face, candidate) == 0) return font;
        DeleteObject(font);
    }
    return CreateFace(face, height, charset);
}

} // namespace stvor::forms
