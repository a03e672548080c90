/*
 * Draws the canvases' images and texts as blended quads in a render pass registered with the
 * renderer. Each frame Draw collects the batches, sets the GL state with BeginPass, and sends each
 * item to DrawImage or DrawText, which place a quad in pixels and hand it to Gl::DrawQuad. Gl owns
 * the programs, the quad's vertices, the sprite textures by name and the text textures by instance
 * id; DrawQuad relies on the state BeginPass set. A text is laid out and rendered again only when
 * its TextKey changes. Frames that render no text warm the glyphs of one hidden label instead.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/GlProgram.h"
#include "engine/render/Shaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/detail/ComponentCast.h"

// Sections: shaders; GL resources (quad, textures, text cache); drawing images; drawing texts;
// the pass.

namespace engine {

namespace {

// One quad per graphic, placed by its pixel-space corner and edges. Colours are display values
// and blend as they are, as UI colours are picked on screen.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec2 uOrigin;
uniform vec2 uAxisX;
uniform vec2 uAxisY;
uniform vec2 uScreen;
uniform vec4 uUvRect;
#ifdef PART_OF_QUAD
uniform vec4 uPart;
#endif
out vec2 vLocal;
out vec2 vUv;
void main() {
#ifdef PART_OF_QUAD
    // A part of the graphic's quad (its corners in the quad's 0..1 square), shaded as the
    // whole quad would be there.
    // Picked, not interpolated: neighbouring parts then share their edges exactly.
    vec2 corner = vec2(aCorner.x > 0.5 ? uPart.z : uPart.x, aCorner.y > 0.5 ? uPart.w : uPart.y);
#else
    vec2 corner = aCorner;
#endif
    vec2 p = uOrigin + corner.x * uAxisX + corner.y * uAxisY;
    vLocal = corner;
    vUv = mix(uUvRect.xy, uUvRect.zw, corner);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded rectangles are a signed distance to the box, in pixels: coverage falls from 1 to 0
// across the one pixel that straddles the edge, which gives smooth corners at any size without
// multisampling and exactly sharp straight edges where they fall on pixel borders.
const char* const kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform int uMode;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform vec2 uSizePx;
uniform float uRadiusPx;
uniform float uOutlinePx;
uniform bool uRounded;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

void main() {
    vec4 color = uColor;
#if defined(ANY_MODE)
    if (uMode == 1) {
        color *= texture(uTexture, vUv);
    } else if (uMode == 2) {
        color.a *= texture(uTexture, vUv).r;
    }
    bool rounded = uRounded;
#elif defined(RGBA_TEXTURE)
    color *= texture(uTexture, vUv);
    const bool rounded = false;
#elif defined(COVERAGE_TEXTURE)
    color.a *= texture(uTexture, vUv).r;
    const bool rounded = false;
#elif defined(ROUNDED)
    const bool rounded = true;
#else
    const bool rounded = false;
#endif
    if (rounded) {
        vec2 p = (vLocal - 0.5) * uSizePx;
        float d = RoundedBox(p, uSizePx * 0.5, uRadiusPx);
        if (uOutlinePx > 0.0) {
            float inside = clamp(0.5 - (d + uOutlinePx), 0.0, 1.0);
            color = mix(uOutlineColor, color, inside);
        }
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
#ifdef ANY_MODE
    if (color.a <= 0.0) {
        discard;
    }
#endif
    fragColor = color;
}
)";

// The values go to the shader as uMode, so they must match the numbers tested in kUiFragment;
// kShape matches neither test there and leaves the plain colour.
enum EShaderMode { kShape = 0, kRgbaTexture = 1, kCoverageTexture = 2 };
// Indexes into Gl::Programs when there is a program per kind; the order must stay that of the list
// in Gl's constructor.
enum EProgram { kFlat = 0, kRoundedShape = 1, kRgbaProgram = 2, kCoverageProgram = 3 };

// A rounded rectangle's shape in pixels, for the shader's signed distance.
struct RoundedShape {
    // The quad's full edge lengths on the screen; the shader halves them to measure from the
    // centre.
    float SizeX = 0.0f;
    float SizeY = 0.0f;
    float Radius = 0.0f;
    // Measured inwards from the edge; at 0 the shader skips the outline mix.
    float Outline = 0.0f;
    Color OutlineColor;
};

// The full 0..1 square as lower corner (x, y) and upper corner (z, w), used both for texture
// coordinates and for the part of a quad to draw.
constexpr Vector4 kWhole{0.0f, 0.0f, 1.0f, 1.0f};

// Entries unused for this many frames are freed (a hidden label keeps its texture a while).
constexpr long long kTextKeepFrames = 120;

// Multiplies channel by channel, and the group's opacity touches alpha only: a colour alpha of
// 0.5, a tint alpha of 0.5 and a group at 0.5 give 0.125.
Color Modulate(const Graphic& g, float groupAlpha) {
    const Color c = g.GetColor();
    const Color t = g.Tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
}

// A parallelogram in screen pixels. The axes are whole edges, not unit vectors, so the corner
// opposite Origin is Origin + AxisX + AxisY, and rotation or skew needs no extra data.
struct Quad {
    Vector2 Origin;
    Vector2 AxisX;
    Vector2 AxisY;
};

// The corner goes through the matrix as a point and the edges as vectors, so the translation is
// applied just once. Depth is dropped, as the pass draws in list order without a depth test.
Quad PlaceQuad(const Matrix4x4& m, float x, float y, float w, float h) {
    const Vector2 origin = m.MultiplyPoint3x4({x, y, 0.0f}).XY();
    return {origin, m.MultiplyVector({w, 0.0f, 0.0f}).XY(), m.MultiplyVector({0.0f, h, 0.0f}).XY()};
}

// Makes a one-channel texture for GL_RED and an RGBA one otherwise. It leaves the new texture
// bound, and the caller owns it.
GLuint MakeTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage row 5 pixels wide
    // would be read as 8 bytes and the image would come out sheared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering at the border would blend in texels from the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Everything the rendered bitmap depends on. Colour is left out because the shader applies it, so
// a fade or tint reuses the texture. A new setting that changes the bitmap must be added here, or
// labels would keep showing the old one.
struct TextKey {
    std::string Content;
    int Style = 0;
    int PixelSize = 0;
    int Wrap = 0;
    int Vertical = 0;
    int Alignment = 0;
    float LineSpacing = 1.0f;
    int BoxWidth = 0;
    int BoxHeight = 0;

    bool operator==(const TextKey&) const = default;
};

// The cached rendering of one label. Texture is 0 until a bitmap with some area has been uploaded.
struct TextEntry {
    TextKey Key;
    GLuint Texture = 0;
    int Width = 0;
    int Height = 0;
    long long LastFrame = 0;
};

}  // namespace

// ---- GL resources ------------------------------------------------------------------------

struct UiRenderer::Gl {
    // On a GPU one program draws every kind of quad. A CPU rasteriser runs every line of a
    // shader for every pixel, the branches a quad does not take included, so there each kind
    // of quad has a program of only its own work, in the order of EProgram.
    std::vector<std::unique_ptr<GlProgram>> Programs;
    // The program DrawQuad used last, kept to skip needless switches; null means that the next
    // quad must bind its own.
    const GlProgram* Current = nullptr;
    GLuint Vao = 0;
    GLuint Vbo = 0;
    // Keyed by the Text's instance id, so two labels with the same content still have an entry
    // each.
    std::unordered_map<std::int64_t, TextEntry> Texts;
    // Unlike the text textures these are not swept: a sprite stays until Gl is destroyed.
    std::map<std::string, GLuint, std::less<>> Sprites;
    long long Frame = 0;

    // Needs a current GL context, as does the destructor.
    explicit Gl(bool software) {
        if (software) {
            const std::string vertex = shaders::WithDefine(kUiVertex, "PART_OF_QUAD");
            // FLAT has no branch of its own in the shader and ends in the final #else, which is
            // the plain colour.
            for (const char* kind : {"FLAT", "ROUNDED", "RGBA_TEXTURE", "COVERAGE_TEXTURE"}) {
                Programs.push_back(
                    std::make_unique<GlProgram>(std::string("ui ") + kind, vertex.c_str(),
                                                shaders::WithDefine(kUiFragment, kind).c_str()));
            }
        } else {
            // A single entry in Programs is also how ProgramFor and DrawImage recognise this case.
            Programs.push_back(std::make_unique<GlProgram>(
                "ui", kUiVertex, shaders::WithDefine(kUiFragment, "ANY_MODE").c_str()));
        }
        // Triangle strip order: bottom left, bottom right, top left, top right. The positions
        // double as the 0..1 coordinates that the vertex shader scales by the quad's edges.
        const float corners[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
        glGenVertexArrays(1, &Vao);
        glBindVertexArray(Vao);
        glGenBuffers(1, &Vbo);
        glBindBuffer(GL_ARRAY_BUFFER, Vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    ~Gl() {
        for (auto& [id, entry] : Texts) {
            glDeleteTextures(1, &entry.Texture);
        }
        for (auto& [name, texture] : Sprites) {
            glDeleteTextures(1, &texture);
        }
        glDeleteBuffers(1, &Vbo);
        glDeleteVertexArrays(1, &Vao);
    }
    Gl(const Gl&) = delete;
    Gl& operator=(const Gl&) = delete;

    // Frees a text last drawn in frame 10 during frame 131, when the difference first exceeds 120.
    // Draw calls it after drawing, so labels on the screen have a difference of 0.
    void SweepTexts() {
        for (auto it = Texts.begin(); it != Texts.end();) {
            if (Frame - it->second.LastFrame > kTextKeepFrames) {
                glDeleteTextures(1, &it->second.Texture);
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns.
                it = Texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Must run before any DrawQuad of the pass: it sets the blending, the screen size, the texture
    // unit and the vertex array that the quads rely on.
    void BeginPass(int width, int height) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's alpha builds up as coverage: 0.5 over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Uniforms belong to a program, so each one needs its own copy of the screen size and the
        // texture unit.
        for (const auto& program : Programs) {
            program->Use();
            program->Set("uScreen", static_cast<float>(width), static_cast<float>(height));
            program->Set("uTexture", 0);
        }
        // The loop left its last program bound; forgetting it makes the first quad bind the one it
        // needs.
        Current = nullptr;
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(Vao);
    }

    // Sets fixed values rather than restoring saved ones. The scissor test has to go off because
    // the last item may have been clipped, and the clip would also limit later drawing and clears.
    static void EndPass() {
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    // A quad with each texture one can meet: none (a shape before any text of the frame), a
    // text's coverage and a sprite's colours (a shape after either keeps it bound), clipped and
    // not; the GL builds its code per texture format, so each is drawn once.
    WarmUpCount WarmUp() {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        const GLuint coverage = MakeTexture(1, 1, GL_RED, white);
        const GLuint colours = MakeTexture(1, 1, GL_RGBA, white);
        const struct {
            GLuint texture;
            EShaderMode mode;
        } states[] = {{0, kShape},
                      {coverage, kShape},
                      {colours, kShape},
                      {coverage, kCoverageTexture},
                      {colours, kRgbaTexture}};
        BeginPass(4, 4);
        const RoundedShape shape{4.0f, 4.0f, 1.0f, 1.0f, Color::White()};
        // Counts the programs and the draws. Each clip setting draws three shape states twice,
        // flat and rounded, and two texture states once, which makes 8, so 16 in all.
        WarmUpCount count{static_cast<int>(Programs.size()), 0};
        for (const bool clipped : {false, true}) {
            if (clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(0, 0, 2, 2);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            for (const auto& state : states) {
                glBindTexture(GL_TEXTURE_2D, state.texture);
                for (const RoundedShape* rounded : {static_cast<const RoundedShape*>(nullptr),
                                                    state.mode == kShape ? &shape : nullptr}) {
                    DrawQuad({{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 4.0f}}, state.mode, Color::White(),
                             rounded);
                    ++count.Draws;
                    // Rounding applies to shapes only; a second pass for a textured state would
                    // repeat the same draw.
                    if (state.mode != kShape) {
                        break;
                    }
                }
            }
        }
        EndPass();
        glDeleteTextures(1, &coverage);
        glDeleteTextures(1, &colours);
        return count;
    }

    // The single program chooses its branch by uMode and uRounded; otherwise the choice is made
    // here, and rounded counts only for shapes.
    GlProgram& ProgramFor(EShaderMode mode, bool rounded) {
        if (Programs.size() == 1) {
            return *Programs.front();
        }
        switch (mode) {
            case kRgbaTexture:
                return *Programs[kRgbaProgram];
            case kCoverageTexture:
                return *Programs[kCoverageProgram];
            case kShape:
                break;
        }
        return *Programs[rounded ? kRoundedShape : kFlat];
    }

    /// The quad, or the part of it that part names (corners in its 0..1 square; only the
    /// per-kind programs draw parts).
    void DrawQuad(const Quad& q, EShaderMode mode, Color color,
                  const RoundedShape* rounded = nullptr, Vector4 uv = kWhole,
                  Vector4 part = kWhole) {
        GlProgram& program = ProgramFor(mode, rounded != nullptr);
        // Binding comes before the uniforms, since glUniform4f writes to the program in use.
        if (&program != Current) {
            program.Use();
            Current = &program;
        }
        program.Set("uOrigin", q.Origin.x, q.Origin.y);
        program.Set("uAxisX", q.AxisX.x, q.AxisX.y);
        program.Set("uAxisY", q.AxisY.x, q.AxisY.y);
        glUniform4f(program.Location("uUvRect"), uv.x, uv.y, uv.z, uv.w);
        // The single program has no uPart. GL reports a missing uniform as location -1 and ignores
        // writes to it, so there the whole quad is drawn whatever part says.
        glUniform4f(program.Location("uPart"), part.x, part.y, part.z, part.w);
        program.Set("uMode", static_cast<int>(mode));
        program.Set("uColor", color);
        program.Set("uRounded", rounded != nullptr ? 1 : 0);
        // When skipped, the earlier shape's values stay in the program, which does no harm as the
        // shader reads them only for rounded quads.
        if (rounded != nullptr) {
            program.Set("uSizePx", rounded->SizeX, rounded->SizeY);
            program.Set("uRadiusPx", rounded->Radius);
            program.Set("uOutlinePx", rounded->Outline);
            program.Set("uOutlineColor", rounded->OutlineColor);
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    /// An upright rounded rectangle drawn by the per-kind programs.
    void DrawRoundedInParts(const Quad& quad, Color color, const RoundedShape& shape) {
        // Pixels further inside than the corners and the outline reach are the fill colour, fully
        // covered: there the distance to the edge need not be worked out. A panel is mostly such
        // pixels, so its middle is drawn flat and only the band along its edge measures.
        const float margin = std::ceil(std::max(shape.Radius, shape.Outline)) + 1.0f;
        // Too small to leave a middle more than a pixel across, so it is drawn whole. With radius
        // 12 and outline 2 the margin is 13 and the limit 27 pixels; a 200 x 100 panel passes and
        // gets a flat middle of 174 x 74.
        if (shape.SizeX <= 2.0f * margin + 1.0f || shape.SizeY <= 2.0f * margin + 1.0f) {
            DrawQuad(quad, kShape, color, &shape);
            return;
        }
        // The margin as a fraction of each side, since parts are given in the quad's 0..1 square:
        // 13 pixels of 200 is 0.065.
        const float fx = margin / shape.SizeX;
        const float fy = margin / shape.SizeY;
        DrawQuad(quad, kShape, color, nullptr, kWhole, {fx, fy, 1.0f - fx, 1.0f - fy});
        // Bottom and top strips over the full width, then left and right between them. The parts
        // meet without overlapping; an overlap would blend a translucent colour twice and show as
        // a darker or denser seam.
        const Vector4 band[] = {{0.0f, 0.0f, 1.0f, fy},
                                {0.0f, 1.0f - fy, 1.0f, 1.0f},
                                {0.0f, fy, fx, 1.0f - fy},
                                {1.0f - fx, fy, 1.0f, 1.0f - fy}};
        for (const Vector4& part : band) {
            DrawQuad(quad, kShape, color, &shape, kWhole, part);
        }
    }
};

UiRenderer::UiRenderer(Renderer& renderer, const std::filesystem::path& assetsRoot)
    : _renderer(renderer),
      _fonts(std::make_unique<FontLibrary>(assetsRoot / "fonts")),
      _sprites(std::make_unique<SpriteLibrary>(assetsRoot / "sprites")) {
    // A renderer that draws no frames gets no GL objects and no pass, so _gl stays null; the
    // destructor and CachedTextCount check for that.
    if (renderer.DrawsFrames()) {
        _gl = std::make_unique<Gl>(renderer.Path() == ERenderPath::Software);
        renderer.WarmUp([this] { return _gl->WarmUp(); });
        // The first face SDL_ttf opens and the first line it renders pay for starting the font
        // engine, whatever the size: paid here, not by the first frame's labels.
        for (const EFontStyle style : {EFontStyle::Normal, EFontStyle::Bold}) {
            int width = 0;
            _fonts->Get(style, 12).RenderLine("Ag", width);
        }
        // The pass captures this, so the renderer must drop it before this object goes.
        _pass = renderer.AddPass([this](const RenderPassContext& context) { Draw(context); });
    }
}

// Removes the pass while the members it uses still exist; _pass was set only if _gl was.
UiRenderer::~UiRenderer() {
    if (_gl) {
        _renderer.RemovePass(_pass);
    }
}

int UiRenderer::CachedTextCount() const {
    return _gl ? static_cast<int>(_gl->Texts.size()) : 0;
}

// ---- Drawing -----------------------------------------------------------------------------

namespace {

// Called for each item before it is drawn, because the scissor state stays as the previous item
// left it.
void SetClip(const UiDrawItem& item) {
    if (!item.Clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards to whole pixels, so partly covered ones are kept: a clip from 10.4 to 20.2
    // becomes 10 to 21, 11 pixels wide.
    const int x0 = static_cast<int>(std::floor(item.Clip.x));
    const int y0 = static_cast<int>(std::floor(item.Clip.y));
    const int x1 = static_cast<int>(std::ceil(item.Clip.XMax()));
    const int y1 = static_cast<int>(std::ceil(item.Clip.YMax()));
    // A negative size is a GL error and would leave the previous clip in force; 0 lets nothing
    // through.
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

// True for an upright quad that is not mirrored either. Whole-pixel snapping and drawing in parts
// are valid only for such quads.
bool AxisAligned(const Quad& q) {
    return std::fabs(q.AxisX.y) < 1e-4f && std::fabs(q.AxisY.x) < 1e-4f && q.AxisX.x > 0.0f &&
           q.AxisY.y > 0.0f;
}

}  // namespace

void UiRenderer::Draw(const RenderPassContext& context) {
    Gl& gl = *_gl;
    // Advanced before any drawing, so that every text used in this pass is stamped with the new
    // number.
    ++gl.Frame;
    const std::vector<UiCanvasBatch> batches = UiDrawList::Collect(context.Runtime);
    gl.BeginPass(context.Width, context.Height);

    int drawn = 0;
    for (const UiCanvasBatch& batch : batches) {
        for (const UiDrawItem& item : batch.Items) {
            // Graphics that are neither an Image nor a Text are passed over; only items that
            // really issued a draw are counted.
            if (const auto* image = dynamic_cast<const Image*>(item.Target)) {
                drawn += DrawImage(*image, item) ? 1 : 0;
            } else if (const auto* text = dynamic_cast<const Text*>(item.Target)) {
                drawn += DrawText(*text, item) ? 1 : 0;
            }
        }
    }
    _lastDrawCount = drawn;
    gl.SweepTexts();
    Gl::EndPass();
    // A frame that has already rendered a label does no warming on top, which spreads the cost
    // over quiet frames.
    if (_textsRendered == 0) {
        WarmHiddenLabel(context.Runtime);
    }
    _textsRendered = 0;
}

// ---- Warming hidden labels ---------------------------------------------------------------

bool UiRenderer::WarmHiddenLabel(SceneRuntime& runtime) {
    // Renders the glyphs of at most one hidden label per call, and returns whether it did.
    std::vector<Scene*> scenes = runtime.Scenes();
    scenes.push_back(&runtime.PersistentScene());
    // After a full walk that found nothing to do, the walk is skipped for as long as the list of
    // scenes stays the same.
    if (_allWarm && scenes == _warmScenes) {
        return false;
    }
    _allWarm = false;
    for (const Scene* scene : scenes) {
        for (const GameObject* root : scene->GetRootGameObjects()) {
            if (WarmLabelsUnder(*root)) {
                return true;
            }
        }
    }
    _allWarm = true;
    _warmScenes = std::move(scenes);
    return false;
}

// Searches depth first, the object before its children, and stops at the first label it warms; the
// next call starts from the top and gets past that label through _warmedTexts.
bool UiRenderer::WarmLabelsUnder(const GameObject& object) {
    const Text* text = detail::FindComponent<Text>(object);
    // Labels that are active are left to DrawText, which renders them when they are drawn.
    if (text != nullptr && !text->IsActiveAndEnabled() && !text->GetText().empty()) {
        const Canvas* canvas = Canvas::Find(object);
        const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
        // The scale comes from the canvas here, not from a draw item's placement: size 40 at a
        // factor of 0.5 asks for 20 pixels. Without a canvas the factor is 1.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(text->FontSize() * scale)));
        // Style, size and text, such as "1/20/Play" for a bold label. Wrapping and alignment are
        // left out because they do not change which glyphs are needed.
        const std::string key = std::to_string(static_cast<int>(text->FontStyle())) + "/" +
                                std::to_string(pixelSize) + "/" + text->GetText();
        if (_warmedTexts.insert(key).second) {
            // SDL_ttf keeps each glyph it renders with the font of that size: rendering the
            // lines once leaves every glyph of the label cached.
            const Font& font = _fonts->Get(text->FontStyle(), pixelSize);
            const std::string& content = text->GetText();
            // Takes the text line by line; min turns "not found" into the end of the text. For
            // "A\nB" it renders 0..1, then 2..3, and start becomes 4, past the size of 3, which
            // ends the loop.
            for (std::size_t start = 0; start <= content.size();) {
                const std::size_t end = std::min(content.find('\n', start), content.size());
                int width = 0;
                font.RenderLine(content.substr(start, end - start), width);
                start = end + 1;
            }
            ++_warmedLabels;
            return true;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (WarmLabelsUnder(object.Child(i))) {
            return true;
        }
    }
    return false;
}

bool UiRenderer::DrawImage(const Image& image, const UiDrawItem& item) {
    Gl& gl = *_gl;
    const Color color = Modulate(image, item.GroupAlpha);
    const Rect& r = item.LocalRect;
    // Nothing would show, and the check also guards the division by r.height further down.
    if (color.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return false;
    }
    const Quad quad = PlaceQuad(item.LocalToWorld, r.x, r.y, r.width, r.height);
    SetClip(item);
    if (image.Kind() == EImageKind::Sprite) {
        glBindTexture(GL_TEXTURE_2D, SpriteTexture(image.Sprite()));
        gl.DrawQuad(quad, kRgbaTexture, color);
        return true;
    }
    if (image.Kind() != EImageKind::RoundedRect) {
        gl.DrawQuad(quad, kShape, color);
        return true;
    }
    RoundedShape shape;
    // Edge lengths rather than x and y extents, so a rotated panel keeps its true size.
    shape.SizeX = quad.AxisX.Magnitude();
    shape.SizeY = quad.AxisY.Magnitude();
    // One scale serves both radius and outline, so corners stay circular even when the two axes
    // are scaled differently.
    const float pixelsPerUnit = shape.SizeY / r.height;
    // Half the shorter side is the most a corner can take: a radius of 30 pixels on a 300 x 40
    // panel becomes 20, giving fully round ends.
    shape.Radius =
        std::min(image.CornerRadius() * pixelsPerUnit, std::min(shape.SizeX, shape.SizeY) * 0.5f);
    shape.Outline = image.OutlineWidth() * pixelsPerUnit;
    const Color outline = image.OutlineColor();
    const Color tint = image.Tint();
    // The outline follows the tint and the group's opacity but not the image's own colour.
    shape.OutlineColor = {outline.r * tint.r, outline.g * tint.g, outline.b * tint.b,
                          outline.a * tint.a * item.GroupAlpha};
    // Only the per-kind programs know uPart, and the seams between parts match up only on an
    // upright quad.
    if (gl.Programs.size() > 1 && AxisAligned(quad)) {
        gl.DrawRoundedInParts(quad, color, shape);
    } else {
        gl.DrawQuad(quad, kShape, color, &shape);
    }
    return true;
}

unsigned UiRenderer::SpriteTexture(const std::string& name) {
    Gl& gl = *_gl;
    if (const auto it = gl.Sprites.find(name); it != gl.Sprites.end()) {
        return it->second;
    }
    // Throws for a missing or unreadable file before anything is stored, so the name is looked up
    // afresh next time.
    const Bitmap& bitmap = _sprites->Get(name);
    const GLuint texture =
        MakeTexture(bitmap.Width(), bitmap.Height(), GL_RGBA, bitmap.Bytes().data());
    gl.Sprites.emplace(name, texture);
    return texture;
}

bool UiRenderer::DrawText(const Text& text, const UiDrawItem& item) {
    const Color color = Modulate(text, item.GroupAlpha);
    const Rect& r = item.LocalRect;
    if (color.a <= 0.0f || text.GetText().empty()) {
        return false;
    }
    // Glyphs are rendered at the size they cover on the screen: crisp at every scale.
    const float scaleX = item.LocalToWorld.MultiplyVector({1.0f, 0.0f, 0.0f}).XY().Magnitude();
    const float scaleY = item.LocalToWorld.MultiplyVector({0.0f, 1.0f, 0.0f}).XY().Magnitude();
    // Both scales are divisors below; a label flattened to nothing has no pixels to draw anyway.
    if (scaleX <= 0.0f || scaleY <= 0.0f) {
        return false;
    }
    const TextTextureInfo texture = TextTexture(text, r, scaleX, scaleY);
    // The layout came out without width or height.
    if (texture.Texture == 0) {
        return false;
    }
    // The block sits in the rectangle by the alignment; an upright block lands on whole pixels.
    const float blockW = static_cast<float>(texture.Width) / scaleX;
    // Turns the bitmap's pixels back into local units, so that the placement scales them to one
    // texel per screen pixel.
    const float blockH = static_cast<float>(texture.Height) / scaleY;
    // Shares out the free space: a block 80 wide centred in a rectangle of 200 starts 60 in. A
    // wider block gives a negative offset and sticks out on both sides.
    const float x = r.x + (r.width - blockW) * HorizontalFraction(text.Alignment());
    const float y = r.y + (r.height - blockH) * VerticalFraction(text.Alignment());
    Quad quad = PlaceQuad(item.LocalToWorld, x, y, blockW, blockH);
    // Off whole pixels, linear filtering would smear each glyph edge over two pixels. The size is
    // set again from the bitmap to drop rounding errors from the scaling.
    if (AxisAligned(quad)) {
        quad.Origin = {std::round(quad.Origin.x), std::round(quad.Origin.y)};
        quad.AxisX = {static_cast<float>(texture.Width), 0.0f};
        quad.AxisY = {0.0f, static_cast<float>(texture.Height)};
    }
    SetClip(item);
    glBindTexture(GL_TEXTURE_2D, texture.Texture);
    _gl->DrawQuad(quad, kCoverageTexture, color);
    return true;
}

UiRenderer::TextTextureInfo UiRenderer::TextTexture(const Text& text, const Rect& r, float scaleX,
                                                    float scaleY) {
    Gl& gl = *_gl;
    TextKey key;
    key.Content = text.GetText();
    key.Style = static_cast<int>(text.FontStyle());
    // The height scale decides the font size, and rounding never takes it below 1 pixel.
    key.PixelSize = std::max(1, static_cast<int>(std::lround(text.FontSize() * scaleY)));
    key.Wrap = static_cast<int>(text.HorizontalOverflow());
    key.Vertical = static_cast<int>(text.VerticalOverflow());
    key.Alignment = static_cast<int>(text.Alignment());
    key.LineSpacing = text.LineSpacing();
    // The 0.01 keeps a float error from costing a pixel: 199.995 counts as 200. Without wrapping
    // the width is 0, so resizing the box does not render the text again; the height below works
    // the same way.
    key.BoxWidth = text.HorizontalOverflow() == EHorizontalWrapMode::Wrap
                       ? static_cast<int>(std::floor(r.width * scaleX + 0.01f))
                       : 0;
    key.BoxHeight = text.VerticalOverflow() == EVerticalWrapMode::Truncate
                        ? static_cast<int>(std::floor(r.height * scaleY + 0.01f))
                        : 0;
    // Creates an empty entry on first use, with Texture 0, which leads to rendering below.
    TextEntry& entry = gl.Texts[text.GetInstanceID()];
    // Stamped on a cache hit too, or SweepTexts would free a label that is still showing.
    entry.LastFrame = gl.Frame;
    if (entry.Texture != 0 && entry.Key == key) {
        return {entry.Texture, entry.Width, entry.Height};
    }
    if (entry.Texture != 0) {
        glDeleteTextures(1, &entry.Texture);
        // Cleared at once, so that an exception from the font or the layout cannot leave the entry
        // naming a deleted texture.
        entry.Texture = 0;
    }
    const Font& font = _fonts->Get(text.FontStyle(), key.PixelSize);
    const TextBlockLayout block =
        LayoutText(font, key.Content, text.HorizontalOverflow(), text.VerticalOverflow(),
                   text.Alignment(), key.LineSpacing, key.BoxWidth, key.BoxHeight);
    const CoverageBitmap bitmap = RasterizeText(font, block);
    // Tells Draw that this frame has already paid for rendering text.
    ++_textsRendered;
    entry.Key = key;
    entry.Width = bitmap.Width;
    entry.Height = bitmap.Height;
    // An empty bitmap leaves Texture at 0, the value DrawText takes as nothing to draw.
    if (bitmap.Width > 0 && bitmap.Height > 0) {
        entry.Texture = MakeTexture(bitmap.Width, bitmap.Height, GL_RED, bitmap.Pixels.data());
    }
    return {entry.Texture, entry.Width, entry.Height};
}

}  // namespace engine
