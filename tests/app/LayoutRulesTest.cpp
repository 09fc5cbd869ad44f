// The pure layout rules of the forms layer: scaling, centring, scroll bars.
#include "forms/Centring.h"
#include "forms/Scaling.h"
#include "forms/ScrollExtent.h"

#include <gtest/gtest.h>

namespace {

using stvor::forms::Rect;
using stvor::forms::Size;

TEST(Scaling, DividesRoundingHalvesAwayFromZero) {
    struct Case {
        long long numerator, denominator;
        int expected;
    };
    const Case cases[] = {
        {33, 2, 17}, {-33, 2, -17}, {-1584, 96, -17}, // -11 * 144 / 96 = -16.5
        {25, 10, 3}, {24, 10, 2},   {-24, 10, -2},    {0, 7, 0}, {-1, 3, 0}, {-2, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::DivideRounded(c.numerator, c.denominator), c.expected)
            << c.numerator << " / " << c.denominator;
}

TEST(Scaling, WindowFontHeightFollowsThePixelsPerInch) {
    struct Case {
        int pixelsPerInch, expected;
    };
    const Case cases[] = {
        {96, -11},  {95, -11},  // the platform's 8-point default is -11 here too
        {101, -11},             // -11.57 would round to -12, but equals the 8-point default
        {103, -11}, {104, -12}, // the 8-point default is -12 from here on
        {120, -14}, {144, -17}, // -16.5, away from zero
        {192, -22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::ScaledFontHeight(-11, c.pixelsPerInch), c.expected)
            << c.pixelsPerInch << " pixels per inch";
}

TEST(Scaling, BoundsScaleByTheHeightOfZero) {
    struct Case {
        const char* control;
        Rect design;
        Rect expected;
    };
    // A window font whose "0" is 16 pixels high instead of 13.
    const Case cases[] = {
        {"Edit1", {248, 8, 33, 21}, {305, 10, 41, 26}},
        {"Button2", {16, 256, 257, 25}, {20, 315, 316, 31}},
        {"Label10", {280, 264, 132, 13}, {345, 325, 162, 16}},
        // The edges scale, not the sizes: 49 * 16 / 13 alone would give 60.
        {"Edit8", {248, 104, 49, 21}, {305, 128, 61, 26}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stvor::forms::ScaledBounds(c.design, 16), c.expected) << c.control;
    const Rect unchanged{248, 8, 33, 21};
    EXPECT_EQ(stvor::forms::ScaledBounds(unchanged, 13), unchanged);
}

TEST(Centring, PlacesTheWindowInTheMiddleOfThePrimaryDisplay) {
    struct Case {
        Size display;
        int left, top;
    };
    const Case cases[] = {
        {{1024, 768}, 300, 212}, {{1920, 1080}, 748, 368},
        {{800, 600}, 188, 128},  {{1025, 769}, 301, 213}, // an odd spare pixel is truncated
        {{422, 768}, 0, 212}, // narrower than the window: left edge at 0
        {{320, 240}, 0, 0},      {{423, 343}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto at = stvor::forms::CentredPosition(c.display, {423, 343});
        EXPECT_EQ(at.x, c.left) << c.display.width << " x " << c.display.height;
        EXPECT_EQ(at.y, c.top) << c.display.width << " x " << c.display.height;
    }
}

TEST(ScrollBars, AppearWhereTheClientAreaIsSmallerThanTheExtent) {
    const Size extent{412, 301}; // Label10's right edge, Label11's bottom
    const Size bar{17, 17};
    struct Case {
        Size client;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {{412, 301}, false, false}, {{415, 316}, false, false}, // the stored size under Wine
        {{411, 400}, true, false},  {{411, 318}, true, false},  // room for the bar below
        {{411, 317}, true, true}, // the horizontal bar pushes the height below 301
        {{500, 300}, false, true},  {{429, 300}, false, true},
        {{428, 300}, true, true}, // the vertical bar pushes the width below 412
        {{428, 250}, true, true}, // the vertical bar pushes the width below 412
        {{200, 200}, true, true},
    };
    for (const Case& c : cases) {
        const auto bars = stvor::forms::NeededScrollBars(c.client, extent, bar);
        EXPECT_EQ(bars.horizontal, c.horizontal) << c.client.width << " x " << c.client.height;
        EXPECT_EQ(bars.vertical, c.vertical) << c.client.width << " x " << c.client.height;
    }
}

TEST(ScrollBars, ExtentIsTheLargestRightAndBottomEdge) {
    const Rect bounds[] = {
        {16, 112, 223, 13}, {280, 264, 132, 13}, {256, 288, 38, 13}, {248, 104, 49, 21}};
    EXPECT_EQ(stvor::forms::ControlsExtent(bounds), (Size{412, 301}));
    EXPECT_EQ(stvor::forms::ControlsExtent({}), (Size{0, 0}));
}

} // namespace
