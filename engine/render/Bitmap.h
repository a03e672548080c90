#pragma once
// An RGBA image with 8 bits per channel, as read back from a rendered frame: rows run from the
// bottom of the picture up, so At(x, y) uses the same pixel coordinates as screen points.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Rgba8&) const = default;
    constexpr Color ToColor() const { return Color::FromRgba8(r, g, b, a); }
};

class Bitmap {
public:
    Bitmap() = default;
    /// A black, opaque image; throws std::invalid_argument for a negative size.
    Bitmap(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The pixel at x from the left and y from the bottom; throws std::out_of_range outside.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);
    /// Rows bottom first, 4 bytes a pixel: what glReadPixels writes.
    std::vector<std::uint8_t>& Bytes() { return _bytes; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

    /// Writes an 8-bit RGBA PNG (top row first, as image viewers expect) as cp would
    /// (WriteUserFile). Throws std::runtime_error naming the file and the reason (the OS error)
    /// when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    std::size_t Offset(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine
