#pragma once
// The images that sprite Images show: PNG files in <assets>/sprites, read once by name.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine {

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::filesystem::path spritesFolder)
        : _folder(std::move(spritesFolder)) {}

    /// The sprite <folder>/<name>.png, read on first use. Throws std::runtime_error naming the
    /// file when it is missing or not a PNG.
    const Bitmap& Get(std::string_view name);
    const std::filesystem::path& Folder() const { return _folder; }

    /// Reads a PNG file into an RGBA bitmap (rows bottom first). Throws std::runtime_error
    /// naming the file and the reason.
    static Bitmap LoadPng(const std::filesystem::path& file);

private:
    std::filesystem::path _folder;
    std::map<std::string, Bitmap, std::less<>> _sprites;
};

}  // namespace engine
