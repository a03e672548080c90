#pragma once
// Reads a PNG back with libpng itself, so the tests check the written file, not our own reader.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct PngFile {
    int width = 0;
    int height = 0;
    /// RGBA, top row first (the file's order).
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* PixelFromTop(int x, int row) const {
        return rgba.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }

    static PngFile Read(const std::filesystem::path& file) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) {
            throw std::runtime_error("not a readable PNG: " + std::string(image.message));
        }
        image.format = PNG_FORMAT_RGBA;
        PngFile out;
        out.width = static_cast<int>(image.width);
        out.height = static_cast<int>(image.height);
        out.rgba.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
            throw std::runtime_error("broken PNG: " + std::string(image.message));
        }
        return out;
    }
};

}  // namespace engine
