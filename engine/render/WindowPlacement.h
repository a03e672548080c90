#pragma once
// Where a visible window goes on the desktop: the size of a first window and the rule that brings
// a remembered place back onto a display. Pure arithmetic on rectangles in screen points, so the
// window code stays a thin layer over SDL.

#include <vector>

namespace engine {

/// A rectangle in screen points; X and Y are the top-left corner on the desktop.
struct WindowRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class WindowPlacement {
public:
    /// Part of a display's usable height a first window takes.
    static constexpr double FirstWindowShare = 0.85;
    /// The smallest window side worth restoring or opening.
    static constexpr int MinimumSide = 64;

    /// A portrait 9:16 window at FirstWindowShare of the usable area's height (narrower when the
    /// area is too narrow for that), centred in it.
    static WindowRect FirstWindow(const WindowRect& usable);
    /// placed, moved and shrunk as little as needed to lie wholly on one of displays: the one it
    /// overlaps most, else the one nearest to its centre. With no display it is left as it is.
    static WindowRect OntoDisplays(const WindowRect& placed,
                                   const std::vector<WindowRect>& displays);
};

}  // namespace engine
