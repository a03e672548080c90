/*
 * Decodes PNG files with libpng's simplified API and keeps each bitmap in a map under its sprite
 * name, so a later request for that name skips the disk. Get looks in the map first and on a miss
 * passes the built path to LoadPng. A failure throws before anything is stored, so the next
 * request for that name tries the file again.
 */
#include "engine/ui/SpriteLibrary.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace engine {

Bitmap SpriteLibrary::LoadPng(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw std::runtime_error("The sprite \"" + name +
                                 "\" does not exist; put the PNG in <assets>/sprites or fix the "
                                 "Image's sprite name.");
    }
    png_image png;
    // libpng expects this struct zeroed, with its version set, before the read begins.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, name.c_str()) == 0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("The sprite \"" + name + "\" cannot be read: " + reason +
                                 ". Save it as a PNG.");
    }
    // Asking for RGBA makes libpng convert grey, palette and 16-bit images, so four bytes per
    // pixel holds for every file and the stride below is right.
    png.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(png.width), static_cast<int>(png.height));
    // A negative stride has libpng store the top row last, as Bitmap keeps rows bottom first.
    const auto stride = -static_cast<png_int_32>(png.width * 4);
    if (png_image_finish_read(&png, nullptr, bitmap.Bytes().data(), stride, nullptr) == 0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("The sprite \"" + name + "\" cannot be decoded: " + reason + ".");
    }
    return bitmap;
}

const Bitmap& SpriteLibrary::Get(std::string_view name) {
    if (const auto it = _sprites.find(name); it != _sprites.end()) {
        return it->second;
    }
    if (name.empty()) {
        throw std::runtime_error(
            "An Image of the Sprite kind has no sprite name; set \"sprite\" "
            "to a PNG of <assets>/sprites (without .png).");
    }
    Bitmap bitmap = LoadPng(_folder / (std::string(name) + ".png"));
    // Map nodes stay where they are, so the returned reference survives later insertions.
    return _sprites.emplace(std::string(name), std::move(bitmap)).first->second;
}

}  // namespace engine
