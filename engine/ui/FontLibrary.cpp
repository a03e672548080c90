/*
 * Reads both font files into memory, opens them through SDL_ttf at the pixel sizes asked for, and
 * measures or rasterises single lines of text with them. The constructor loads the bytes and
 * starts SDL_ttf; Get then serves fonts from a bounded cache, opening a missing size from those
 * bytes. A Font only borrows its handle, which the library closes on eviction or destruction, so a
 * reference from Get must not be kept across later calls that may evict it.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

std::filesystem::path FontFile(const std::filesystem::path& folder, EFontStyle style) {
    return folder / (style == EFontStyle::Bold ? FontLibrary::BoldFile : FontLibrary::RegularFile);
}

std::vector<std::uint8_t> ReadFontFile(const std::filesystem::path& file) {
    // Opening at the end makes tellg give the file's size. A failed open or a failed tellg (-1)
    // ends up as an empty buffer, so it throws below just as an empty file does.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamsize>(size, 0)));
    in.seekg(0);
    if (bytes.empty() || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        throw std::runtime_error("The UI font \"" + file.string() + "\" cannot be read.");
    }
    return bytes;
}

}  // namespace

int Font::LineHeight() const {
    return TTF_FontLineSkip(_font);
}

int Font::Height() const {
    return TTF_FontHeight(_font);
}

int Font::MeasureWidth(const std::string& utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(_font, utf8.c_str(), &w, &h) != 0) {
        throw std::runtime_error("SDL_ttf cannot measure the text \"" + utf8 +
                                 "\": " + TTF_GetError());
    }
    return w;
}

std::vector<std::uint8_t> Font::RenderLine(const std::string& utf8, int& width) const {
    // Set before anything can return or throw, so empty text reports width 0 with an empty bitmap.
    width = 0;
    if (utf8.empty()) {
        return {};
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(_font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        throw std::runtime_error("SDL_ttf cannot render the text \"" + utf8 +
                                 "\": " + TTF_GetError());
    }
    // Blended text is 32-bit with the coverage in its alpha channel.
    const int height = Height();
    // The bitmap is always Height() rows: a taller surface is cut off at the bottom, and a shorter
    // one leaves the remaining rows at zero coverage.
    const int rows = std::min(surface->h, height);
    width = surface->w;
    std::vector<std::uint8_t> coverage(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    for (int y = 0; y < rows; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width *
        // 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            // With an alpha mask of 0xFF000000 and a shift of 24, the pixel 0x80FFFFFF gives
            // coverage 128.
            coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((row[x] & format->Amask) >> format->Ashift);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return coverage;
}

FontLibrary::FontLibrary(std::filesystem::path fontsFolder) : _folder(std::move(fontsFolder)) {
    for (EFontStyle style : {EFontStyle::Normal, EFontStyle::Bold}) {
        const std::filesystem::path file = FontFile(_folder, style);
        // With an error code, a failed lookup returns false instead of throwing, so it gets the
        // same message as a missing file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            throw std::runtime_error(
                "The UI font \"" + file.string() +
                "\" is missing. CMake copies it into <assets>/fonts from the fonts-dejavu-core "
                "package when it configures: install the package (sudo apt-get install "
                "fonts-dejavu-core) and run cmake again, or point the game at the right assets "
                "folder.");
        }
        _files[static_cast<int>(style)] = ReadFontFile(file);
    }
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts SDL_ttf down.
    for (auto& [key, entry] : _open) {
        TTF_CloseFont(entry.Handle);
    }
    _open.clear();
    TTF_Quit();
}

const Font& FontLibrary::Get(EFontStyle style, int pixelSize) {
    // Clamped before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::pair<int, int> key{static_cast<int>(style), pixelSize};
    ++_uses;
    if (auto it = _open.find(key); it != _open.end()) {
        it->second.LastUse = _uses;
        return *it->second.Face;
    }
    // With 48 sizes open, a request for a 49th first closes the one with the smallest LastUse
    // stamp.
    if (_open.size() >= MaxOpenSizes) {
        const auto oldest = std::min_element(
            _open.begin(), _open.end(),
            [](const auto& a, const auto& b) { return a.second.LastUse < b.second.LastUse; });
        TTF_CloseFont(oldest->second.Handle);
        _open.erase(oldest);
    }
    const std::vector<std::uint8_t>& bytes = _files[static_cast<int>(style)];
    // The reader is freed with the font; the bytes stay with the library, which outlives it.
    SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the reader to SDL_ttf, which frees it even when opening fails.
    TTF_Font* handle = reader != nullptr ? TTF_OpenFontRW(reader, 1, pixelSize) : nullptr;
    if (handle == nullptr) {
        const std::filesystem::path file = FontFile(_folder, style);
        throw std::runtime_error("SDL_ttf cannot open the font \"" + file.string() + "\" at " +
                                 std::to_string(pixelSize) + " pixels: " + TTF_GetError());
    }
    // Added only once the handle is open, so a failed open leaves no entry with a null handle for
    // a later Get to return.
    Entry& entry = _open[key];
    entry.Handle = handle;
    entry.Face = std::make_unique<Font>(handle, pixelSize);
    entry.LastUse = _uses;
    return *entry.Face;
}

}  // namespace engine
