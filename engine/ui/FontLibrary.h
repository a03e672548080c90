#pragma once
// The bundled font, DejaVu Sans regular and bold, opened through SDL_ttf at each pixel size text
// is drawn at (so glyphs are rasterised for the screen, never scaled). The files live in
// <assets>/fonts, copied there from fonts-dejavu-core when CMake configures; both are read once,
// when the library is made, so that a size first met in a frame (a label that just appeared)
// opens from memory instead of reading and seeking through the file again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"

struct _TTF_Font;

namespace engine {

/// One face at one pixel size.
class Font {
public:
    Font(_TTF_Font* font, int pixelSize) : _font(font), _pixelSize(pixelSize) {}
    int PixelSize() const { return _pixelSize; }
    /// Distance between baselines of consecutive lines, in pixels.
    int LineHeight() const;
    /// Height of one line's bitmap, in pixels.
    int Height() const;
    /// Width in pixels of a UTF-8 text on one line.
    int MeasureWidth(const std::string& utf8) const;
    /// Coverage (0..255) of a UTF-8 text on one line, top row first, width x Height().
    std::vector<std::uint8_t> RenderLine(const std::string& utf8, int& width) const;

private:
    _TTF_Font* _font;
    int _pixelSize;
};

class FontLibrary {
public:
    static constexpr const char* RegularFile = "DejaVuSans.ttf";
    static constexpr const char* BoldFile = "DejaVuSans-Bold.ttf";
    /// Most pixel sizes kept open at once; the least recently used one is closed past that.
    static constexpr std::size_t MaxOpenSizes = 48;

    /// fontsFolder holds the two font files, read now; throws std::runtime_error saying how to
    /// get them when either is missing or cannot be read.
    explicit FontLibrary(std::filesystem::path fontsFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font of style at pixelSize (clamped to 1..512), opened on first use.
    const Font& Get(EFontStyle style, int pixelSize);
    /// Whether the font of style at pixelSize is open now (Get would not open it).
    bool IsOpen(EFontStyle style, int pixelSize) const {
        return _open.count({static_cast<int>(style), pixelSize}) != 0;
    }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    struct Entry {
        _TTF_Font* Handle = nullptr;
        std::unique_ptr<Font> Face;
        std::uint64_t LastUse = 0;
    };

    std::filesystem::path _folder;
    /// The files' bytes by style; every open size reads from them.
    std::vector<std::uint8_t> _files[2];
    std::map<std::pair<int, int>, Entry> _open;
    std::uint64_t _uses = 0;
};

}  // namespace engine
