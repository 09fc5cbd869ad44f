/*
 * Scales font heights and rectangles in integers, forming products in 64 bits so that they cannot
 * overflow before the division.
 */
#include "Scaling.h"

namespace stvor::forms {

int DivideRounded(long long numerator, long long denominator) {
    const long long magnitude = numerator < 0 ? -numerator : numerator;
    // Adds half the denominator before the truncating division, with both sides doubled to stay
    // whole: 5/2 gives (10 + 2) / 4 = 3, and -5/2 gives -3.
    const long long rounded = (2 * magnitude + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

int ScaledFontHeight(int designHeight, int pixelsPerInch) {
    if (pixelsPerInch == kDesignPixelsPerInch) return designHeight;
    // At 96 this is -11, from 768/72 = 10.67.
    const int platformDefault = -DivideRounded(8LL * pixelsPerInch, 72);
    if (designHeight == platformDefault) return designHeight;
    return DivideRounded(static_cast<long long>(designHeight) * pixelsPerInch,
                         kDesignPixelsPerInch);
}

Rect ScaledBounds(Rect design, int textHeight) {
    if (textHeight == kDesignTextHeight) return design;
    auto scale = [textHeight](int edge) {
        return DivideRounded(static_cast<long long>(edge) * textHeight, kDesignTextHeight);
    };
    // Sizes come from scaled edges, so controls that touch in the design still touch after
    // rounding.
    const int left = scale(design.left);
    const int top = scale(design.top);
    return {left, top, scale(design.Right()) - left, scale(design.Bottom()) - top};
}

} // namespace stvor::forms
