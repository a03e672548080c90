/*
 * Works out window rectangles with arithmetic alone, keeping no state. FirstWindow sizes and
 * centres a new window in one usable area, while OntoDisplays picks a display by overlap or
 * distance and then fits a remembered rectangle into it.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Shared area in square points; rectangles that merely touch give 0. The sums are 64-bit so that a
// far-off position plus a size cannot overflow.
std::int64_t Overlap(const WindowRect& a, const WindowRect& b) {
    const std::int64_t w =
        std::min<std::int64_t>(std::int64_t{a.X} + a.Width, std::int64_t{b.X} + b.Width) -
        std::max(a.X, b.X);
    const std::int64_t h =
        std::min<std::int64_t>(std::int64_t{a.Y} + a.Height, std::int64_t{b.Y} + b.Height) -
        std::max(a.Y, b.Y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from the display's centre to the window's, in doubled points (no halves).
std::int64_t CentreDistance(const WindowRect& a, const WindowRect& b) {
    const std::int64_t dx = (std::int64_t{2} * a.X + a.Width) - (std::int64_t{2} * b.X + b.Width);
    const std::int64_t dy = (std::int64_t{2} * a.Y + a.Height) - (std::int64_t{2} * b.Y + b.Height);
    return dx * dx + dy * dy;
}

// Needs at least one display, and returns a reference into the list. Ties keep the earlier
// display.
const WindowRect& ChooseDisplay(const WindowRect& placed, const std::vector<WindowRect>& displays) {
    const WindowRect* best = &displays.front();
    std::int64_t bestOverlap = -1;
    for (const WindowRect& display : displays) {
        const std::int64_t overlap = Overlap(placed, display);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &display;
        }
    }
    // With no overlap at all, the nearest centre decides.
    if (bestOverlap > 0) {
        return *best;
    }
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (const WindowRect& display : displays) {
        const std::int64_t distance = CentreDistance(placed, display);
        if (distance < nearest) {
            nearest = distance;
            best = &display;
        }
    }
    return *best;
}

}  // namespace

// For a 1920 x 1040 area the height is 884 and the width 497, placed at 711, 78 from its corner.
// An area of 400 x 1040 allows only 340 across, so the height becomes 604.
WindowRect WindowPlacement::FirstWindow(const WindowRect& usable) {
    int height = static_cast<int>(std::lround(usable.Height * FirstWindowShare));
    int width = static_cast<int>(std::lround(height * 9.0 / 16.0));
    // A portrait display narrower than 9:16 of the share: the width decides instead.
    const int widest = static_cast<int>(std::lround(usable.Width * FirstWindowShare));
    if (width > widest) {
        width = widest;
        height = static_cast<int>(std::lround(width * 16.0 / 9.0));
    }
    width = std::max(width, MinimumSide);
    height = std::max(height, MinimumSide);
    return {usable.X + (usable.Width - width) / 2, usable.Y + (usable.Height - height) / 2, width,
            height};
}

WindowRect WindowPlacement::OntoDisplays(const WindowRect& placed,
                                         const std::vector<WindowRect>& displays) {
    if (displays.empty()) {
        return placed;
    }
    const WindowRect& display = ChooseDisplay(placed, displays);
    WindowRect result = placed;
    // The inner min keeps the lower bound from passing the upper one on a display smaller than
    // MinimumSide, which std::clamp does not allow.
    result.Width = std::clamp(placed.Width, std::min(MinimumSide, display.Width), display.Width);
    result.Height =
        std::clamp(placed.Height, std::min(MinimumSide, display.Height), display.Height);
    // Uses the size already fitted, so the range cannot be reversed. A 540 wide window at 1800 on
    // a 1920 wide display at 0 moves to 1380.
    result.X = std::clamp(placed.X, display.X, display.X + display.Width - result.Width);
    result.Y = std::clamp(placed.Y, display.Y, display.Y + display.Height - result.Height);
    return result;
}

}  // namespace engine
