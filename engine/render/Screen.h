#pragma once
// The size in pixels of what the game is drawn into: the window's drawable area, the offscreen
// frame, or (with nothing drawn) the --size of a headless run. Cameras project with it, so
// projections work in every mode. The renderer keeps it current; it is a runtime service.

#include <stdexcept>
#include <string>

namespace engine {

class Screen {
public:
    /// The portrait phone size the game is laid out for.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    Screen() = default;
    Screen(int width, int height) { SetSize(width, height); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Throws std::invalid_argument unless both sides are at least one pixel.
    void SetSize(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw std::invalid_argument("A screen must be at least 1x1 pixels; got " +
                                        std::to_string(width) + "x" + std::to_string(height) +
                                        ". Pass a positive size, e.g. 540x960.");
        }
        _width = width;
        _height = height;
    }

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
};

}  // namespace engine
