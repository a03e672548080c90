#pragma once
// Draws the canvases: a pass of the Renderer, after the 3D cameras, in the order of
// UiDrawList. Images are one quad each with a rounded-rectangle coverage computed per pixel
// (smooth, one pixel wide edges); texts are rendered by SDL_ttf at their final pixel size,
// cached per label until their text, size or box changes, and placed on whole pixels.
// Clipping uses the scissor rectangle. With a renderer that draws nothing (headless) it does
// nothing.
//
//   UiRenderer ui(renderer, assetsRoot);   // after the renderer, before the first frame

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class FontLibrary;
class Image;
class SpriteLibrary;
class Text;
struct UiDrawItem;

class UiRenderer {
public:
    /// Fonts come from assetsRoot/fonts (checked now: throws std::runtime_error if missing),
    /// sprites from assetsRoot/sprites.
    UiRenderer(Renderer& renderer, const std::filesystem::path& assetsRoot);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Graphics drawn in the last frame.
    int LastDrawCount() const { return _lastDrawCount; }
    /// Text textures currently cached.
    int CachedTextCount() const;
    FontLibrary& Fonts() { return *_fonts; }

private:
    struct Gl;
    void Draw(const RenderPassContext& context);
    bool DrawImage(const Image& image, const UiDrawItem& item);
    bool DrawText(const Text& text, const UiDrawItem& item);
    struct TextTextureInfo {
        unsigned Texture = 0;
        int Width = 0;
        int Height = 0;
    };
    /// The label's rendered text (cached while its text, size and box stay the same).
    TextTextureInfo TextTexture(const Text& text, const Rect& rect, float scaleX, float scaleY);
    unsigned SpriteTexture(const std::string& name);

    Renderer& _renderer;
    Renderer::PassId _pass = 0;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<SpriteLibrary> _sprites;
    std::unique_ptr<Gl> _gl;
    int _lastDrawCount = 0;
};

}  // namespace engine
