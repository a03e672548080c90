#include "engine/render/Bitmap.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/WriteUserFile.h"

namespace engine {

Bitmap::Bitmap(int width, int height) : _width(width), _height(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("An image cannot be " + std::to_string(width) + "x" +
                                    std::to_string(height) + " pixels.");
    }
    // Both factors are widened first, so the byte count is not computed in int.
    _bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Zero filling left the alpha bytes transparent; every fourth byte from index 3 makes them
    // opaque.
    for (std::size_t i = 3; i < _bytes.size(); i += 4) {
        _bytes[i] = 255;
    }
}

std::size_t Bitmap::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(_width) + "x" +
                                std::to_string(_height) + " image.");
    }
    // In an image 10 pixels wide, pixel (2, 3) starts at byte (3 × 10 + 2) × 4 = 128.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
            static_cast<std::size_t>(x)) *
           4;
}

Rgba8 Bitmap::At(int x, int y) const {
    const std::size_t o = Offset(x, y);
    return {_bytes[o], _bytes[o + 1], _bytes[o + 2], _bytes[o + 3]};
}

void Bitmap::Set(int x, int y, Rgba8 pixel) {
    const std::size_t o = Offset(x, y);
    _bytes[o] = pixel.r;
    _bytes[o + 1] = pixel.g;
    _bytes[o + 2] = pixel.b;
    _bytes[o + 3] = pixel.a;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const std::string name = file.string();
    if (_width == 0 || _height == 0) {
        throw std::runtime_error("Cannot write the image \"" + name +
                                 "\": it is empty (was a frame drawn?).");
    }
    // libpng's simplified writer keeps its error handling (setjmp) to itself, and a negative row
    // stride has it write our bottom-first rows top row first.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_RGBA;
    const auto stride = -static_cast<png_int_32>(_width * 4);
    // Encoded in memory first, so that the file is written by the one writer of user-named paths
    // (a device stays a device, a file is replaced atomically, a failure deletes nothing).
    png_alloc_size_t size = 0;
    std::vector<std::byte> encoded;
    int ok = png_image_write_to_memory(&png, nullptr, &size, 0, _bytes.data(), stride, nullptr);
    if (ok != 0) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&png, encoded.data(), &size, 0, _bytes.data(), stride,
                                       nullptr);
    }
    if (ok == 0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("Cannot write the image \"" + name + "\": " + reason + ".");
    }
    encoded.resize(size);
    WriteUserFile(file, encoded, "the image");
}

}  // namespace engine
