// The font of a form, chosen so that the script of its texts can be drawn
// whatever the system's code page.
#pragma once

#include <windows.h>

#include <utility>

namespace stvor::forms {

// A font that the program made, deleted when it goes.
class Font {
public:
    Font() = default;
    explicit Font(HFONT handle) : handle_(handle) {}
    ~Font() {
        if (handle_) DeleteObject(handle_);
    }
    Font(Font&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Font& operator=(Font&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }

    HFONT Handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HFONT handle_ = nullptr;
};

// `face` at `height` (negative: character height in pixels). Where the face
// the system picks for the default character set cannot draw `charset` (a
// Western bitmap "MS Sans Serif" for Cyrillic, say), the first of the face
// itself and a few common faces that the system really has in `charset` is
// taken; failing all, whatever the system picks for `charset`.
Font CreateWindowFont(const wchar_t* face, int height, BYTE charset);

} // namespace stvor::forms
