/*
 * Picks a font by trial: a candidate is created, selected into a device context and asked for its
 * real face and character set, since CreateFontW succeeds even for a face that is not installed.
 */
#include "WindowFont.h"

#include "DeviceContext.h"

#include <cwchar>

namespace stvor::forms {

namespace {

Font CreateFace(const wchar_t* face, int height, BYTE charset) {
    return Font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, face));
}

// The face and character set that the system really selects for `font`.
struct Selected {
    wchar_t face[LF_FACESIZE] = {};
    int charset = 0;
};

Selected SelectedFor(const Font& font) {
    Selected selected;
    const DcWithFont screen(nullptr, font.Handle());
    GetTextFaceW(screen.Handle(), LF_FACESIZE, selected.face);
    selected.charset = GetTextCharset(screen.Handle());
    return selected;
}

} // namespace

Font CreateWindowFont(const wchar_t* face, int height, BYTE charset) {
    // Here only the character set is checked, so a substitute face is accepted if it covers the
    // script.
    if (Font font = CreateFace(face, height, DEFAULT_CHARSET))
        if (SelectedFor(font).charset == charset) return font;
    const wchar_t* const candidates[] = {face, L"Microsoft Sans Serif", L"Tahoma", L"Arial"};
    for (const wchar_t* candidate : candidates) {
        Font font = CreateFace(candidate, height, charset);
        if (!font) continue;
        const Selected selected = SelectedFor(font);
        // The name must match too, because the system may meet the character set by substituting
        // another face.
        if (selected.charset == charset && _wcsicmp(selected.face, candidate) == 0) return font;
    }
    // This last result is not checked and is empty if creation fails.
    return CreateFace(face, height, charset);
}

} // namespace stvor::forms
