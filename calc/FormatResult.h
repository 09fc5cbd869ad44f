// Real80 to the text of a result: fixed-point with one decimal, at most ten
// significant digits, exponent form beyond ten integer digits.
#pragma once

#include "DecimalMark.h"
#include "Real80.h"
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace stvor {

// The text of a result, held in place: the longest is 17 characters with a
// one-byte DecimalMark (three more when the mark takes four bytes), and a
// result must be formatted without touching the heap. A text that would
// outgrow the buffer is a bug of the formatting: the program stops there
// rather than write past the end.
class ResultText {
public:
    static constexpr std::size_t kCapacity = 16 + kMaxDecimalMarkBytes;
    std::string_view View() const { return {chars_, size_}; }
    void Append(char c) {
        if (size_ == kCapacity) [[unlikely]]
            std::abort();
        chars_[size_++] = c;
    }
    void Append(std::string_view s) {
        for (char c : s)
            Append(c);
    }

private:
    char chars_[kCapacity] = {};
    std::size_t size_ = 0;
};

// Never fails, whatever the bits of `value`.
ResultText FormatResult(Real80 value);

} // namespace stvor
