/*
 * Checks window placement with tables of rectangles in desktop coordinates, where a display's
 * origin may be negative. One test derives a first window from a usable area; the other fits a
 * remembered rectangle onto a list of displays. Both compare exact whole-number results, so a
 * change in rounding fails them.
 */
#include "engine/render/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(WindowPlacementTest, TheFirstWindowIsPortraitAtMostOfTheUsableHeightAndCentred) {
    struct Case {
        const char* what;
        WindowRect usable;
        WindowRect expected;
    };
    // Expected heights are 85% of the usable height unless width limits them: 1440 gives 1224, and
    // 400 wide gives 340 by 604.
    const Case cases[] = {
        // 1366 x 768 less a 24-point panel: 632 high, 356 wide (9:16 rounded), centred below it.
        {"a small laptop", {0, 24, 1366, 744}, {505, 80, 356, 632}},
        {"a large display", {0, 0, 2560, 1440}, {935, 108, 689, 1224}},
        {"a second display to the left", {-1920, 0, 1920, 1080}, {-1218, 81, 516, 918}},
        // Too narrow for 9:16 at that height: the width decides.
        {"a narrow portrait display", {0, 0, 400, 1920}, {30, 658, 340, 604}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect first = WindowPlacement::FirstWindow(c.usable);
        EXPECT_EQ(first, c.expected);
        EXPECT_LE(first.Height, c.usable.Height);
        EXPECT_LE(first.Width, c.usable.Width);
        // The cast avoids integer division, which would give 0; the tolerance absorbs rounding to
        // whole points, as 356 / 632 is about 0.5633.
        EXPECT_NEAR(static_cast<double>(first.Width) / first.Height, 9.0 / 16.0, 0.005);
    }
}

TEST(WindowPlacementTest, ARememberedPlaceIsBroughtWhollyOntoOneDisplay) {
    const std::vector<WindowRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
    struct Case {
        const char* what;
        WindowRect placed;
        WindowRect expected;
    };
    // The displays meet at x = 1920 and the second ends at 3286, so a 300-wide window stops at
    // 2986. Size shrinks only when it exceeds the chosen display. In the last row 120 points of
    // width lie on the first display and 280 on the second, which wins.
    const Case cases[] = {
        {"on a display already", {100, 50, 540, 960}, {100, 50, 540, 960}},
        {"on the second display", {2000, 10, 300, 500}, {2000, 10, 300, 500}},
        {"hanging off the right edge", {3200, 100, 300, 500}, {2986, 100, 300, 500}},
        {"above the top", {100, -300, 540, 960}, {100, 0, 540, 960}},
        {"taller than the display it is on", {2000, 0, 500, 1400}, {2000, 0, 500, 768}},
        {"larger than any display", {-50, -50, 4000, 3000}, {0, 0, 1920, 1080}},
        {"far off every display, nearest the second", {9000, 300, 300, 400}, {2986, 300, 300, 400}},
        {"far off every display, nearest the first", {-5000, 200, 300, 400}, {0, 200, 300, 400}},
        {"mostly on the second of two", {1800, 0, 400, 600}, {1920, 0, 400, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::OntoDisplays(c.placed, two), c.expected);
    }
    // Without a display there is nothing to bring it onto.
    EXPECT_EQ(WindowPlacement::OntoDisplays({9000, 9000, 300, 400}, {}),
              (WindowRect{9000, 9000, 300, 400}));
}

}  // namespace
}  // namespace engine
