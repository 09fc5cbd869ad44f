// Texts between the page and the core, whole: a field may hold any
// character, NUL included (a paste can put one there, though the window's
// fields cannot hold it), so a text crosses as UTF-8 bytes with their
// count, never as a C string that would end at the first NUL.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

// The page's helpers for it, defined once in the core's JavaScript:
// stvorTextToCore(text, sizeOut) copies a text into the core's memory and
// gives its address, the byte count written to *sizeOut;
// stvorTextFromCore(address, size) gives those bytes back as a text.

namespace stvor::web {

// The text that `fetch` (an EM_JS function of the form above) copied into
// the core's memory, taken over and freed.
template <class Fetch> std::string TakeText(Fetch fetch) {
    int size = 0;
    const std::unique_ptr<char, decltype(&std::free)> bytes(fetch(&size), &std::free);
    return std::string(bytes.get(), static_cast<std::size_t>(size));
}

} // namespace stvor::web
