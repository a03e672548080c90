#pragma once
// Draws the canvases: a pass of the Renderer, after the 3D cameras, in the order of
// UiDrawList. Images are one quad each with a rounded-rectangle coverage computed per pixel
// (smooth, one pixel wide edges); texts are rendered by SDL_ttf at their final pixel size,
// cached per label until their text, size or box changes, and placed on whole pixels.
// Clipping uses the scissor rectangle. With a renderer that draws nothing (headless) it does
// nothing.
// A label that appears (a view switched on at a win) would render its glyphs in the frame it
// first shows, which on a software renderer is the frame that can least afford it: on a frame
// that rendered no text, the glyphs of one hidden label of the loaded scenes are rendered ahead
// at its canvas's pixel size, so that its first showing only lays out and blends cached glyphs.
//
//   UiRenderer ui(renderer, assetsRoot);   // after the renderer, before the first frame

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class FontLibrary;
class GameObject;
class SceneRuntime;
class Image;
class Scene;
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
    /// Hidden labels whose glyphs were rendered ahead of their first showing, so far.
    int WarmedLabelCount() const { return _warmedLabels; }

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
    /// Renders the glyphs of one hidden label not seen before; false when there is none.
    bool WarmHiddenLabel(SceneRuntime& runtime);
    bool WarmLabelsUnder(const GameObject& object);

    Renderer& _renderer;
    Renderer::PassId _pass = 0;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<SpriteLibrary> _sprites;
    std::unique_ptr<Gl> _gl;
    int _lastDrawCount = 0;
    /// Labels rendered into textures in the frame being drawn.
    int _textsRendered = 0;
    int _warmedLabels = 0;
    /// Style, pixel size and text of every label warmed: each is warmed once.
    std::unordered_set<std::string> _warmedTexts;
    /// The scenes of the last walk that found nothing left to warm (none walked again until
    /// the loaded scenes change).
    std::vector<Scene*> _warmScenes;
    bool _allWarm = false;
};

}  // namespace engine
