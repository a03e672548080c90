#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine::testing {
namespace {

// Mesa unloads its driver with the last GL context, and what only the driver pointed at then
// reads as leaked; keeping its libraries loaded keeps the leak checker useful for our code.
void KeepGlDriverLoaded() {
    // The callback runs once for each loaded library, and returning 0 keeps the walk going. It
    // must run while the context exists, because the driver's libraries are loaded by then.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            for (const char* fragment : {"_dri.so", "libEGL_mesa", "libglapi", "libgallium"}) {
                if (name.find(fragment) != std::string::npos) {
                    // RTLD_NOLOAD loads nothing new and just finds the library already in memory;
                    // RTLD_NODELETE then keeps a later dlclose from unmapping it.
                    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
            }
            return 0;
        },
        nullptr);
}

// Coarse pixel checks on a small offscreen frame over a black background.
class UiRenderTest : public UiFixture {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;

    void SetUp() override {
        linkedBefore = GlProgram::LinkedCount();
        std::string why;
        renderer = Renderer::TryCreate(
            {.Target = ERenderTarget::Offscreen, .Width = kWidth, .Height = kHeight}, &why);
        if (!renderer) {
            GTEST_SKIP() << "No offscreen GL 3.3 context can be made here: " << why;
        }
        KeepGlDriverLoaded();
        renderer->Attach(runtime);
        ui = std::make_unique<UiRenderer>(*renderer, SNIPFALL_ASSETS_DIR);
        canvas = &MakeCanvas();
    }
    void TearDown() override {
        ui.reset();
        if (renderer) {
            renderer->Detach(runtime);
        }
    }
    Bitmap Draw() {
        renderer->Render(runtime, kFrame);
        return renderer->CaptureFrame();
    }
    static int Ink(const Bitmap& b, int x0, int y0, int x1, int y1, int minimum = 128) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += b.At(x, y).g >= minimum ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiRenderer> ui;
    Canvas* canvas = nullptr;
    long long linkedBefore = 0;
};

// A CPU rasteriser builds a program's code for each draw state at its first draw, tens of
// milliseconds each: the scene's programs and the UI's are drawn with once, in every state,
// when they are made, and a frame with sky, panels, texts and clipping makes no program of its
// own.
TEST_F(UiRenderTest, EveryProgramIsWarmedOnceBeforeTheFirstFrame) {
    const long long made = GlProgram::LinkedCount() - linkedBefore;
    // The UI draws with one program on a GPU, with one per kind of quad on a CPU rasteriser;
    // there unlit meshes have a program of their own too.
    const bool software = renderer->Path() == ERenderPath::Software;
    const int uiPrograms = software ? 4 : 1;
    const int scenePrograms = software ? 4 : 3;
    EXPECT_EQ(made, scenePrograms + uiPrograms) << "mesh, line and sky programs, and the UI's";
    EXPECT_EQ(renderer->WarmedUp().Programs, made) << "every program made was drawn with";
    // Sky 1, meshes opaque and blended 2 (and 2 more unlit), lines 1; the UI's shapes flat and
    // rounded with each of three textures bound and its two textured quads, clipped and not.
    const int sceneDraws = software ? 6 : 4;
    EXPECT_EQ(renderer->WarmedUp().Draws, sceneDraws + 16);
    EXPECT_EQ(renderer->FramesDrawn(), 0) << "warming up draws no frame";

    canvas->GetGameObject().AddComponent<RectMask2D>();
    Image& panel = MakeImage(canvas->GetGameObject(), "Panel", Vector2::Zero(), {100.0f, 60.0f});
    panel.SetKind(EImageKind::RoundedRect);
    panel.SetCornerRadius(10.0f);
    RectTransform& box = MakeRect(*canvas, "Label", Vector2::Zero(), {100.0f, 30.0f});
    box.GetGameObject().AddComponent<Text>("Level 1", 24.0f, Color::White());
    for (int i = 0; i < 3; ++i) {
        Draw();
    }
    EXPECT_EQ(ui->LastDrawCount(), 2);
    EXPECT_EQ(GlProgram::LinkedCount() - linkedBefore, made) << "frames made a program";
    EXPECT_EQ(renderer->WarmedUp().Programs, made) << "each program is warmed once, not per frame";

    // A UI renderer made later (another asset folder) warms its own program, once.
    ui = std::make_unique<UiRenderer>(*renderer, SNIPFALL_ASSETS_DIR);
    EXPECT_EQ(renderer->WarmedUp().Programs, made + uiPrograms);
    EXPECT_EQ(renderer->WarmedUp().Draws, sceneDraws + 16 + 16);
}

TEST_F(UiRenderTest, ARoundedPanelHasSmoothCornersAndStraightEdges) {
    Image& panel = MakeImage(canvas->GetGameObject(), "Panel", Vector2::Zero(), {100.0f, 100.0f},
                             Color::Red());
    panel.SetKind(EImageKind::RoundedRect);
    panel.SetCornerRadius(30.0f);
    const Bitmap frame = Draw();
    // The panel spans 70..170 across and 110..210 up.
    EXPECT_EQ(frame.At(120, 160), (Rgba8{255, 0, 0, 255})) << "the middle";
    EXPECT_EQ(frame.At(70, 160).r, 255) << "the left edge, on the panel's first pixel column";
    EXPECT_EQ(frame.At(69, 160).r, 0) << "just outside";
    // The corner's circle has its centre at (100, 140) and a radius of 30. Pixel (71, 111) is
    // about 40 away, so it lies outside the curve though inside the square box.
    EXPECT_EQ(frame.At(71, 111).r, 0) << "the corner is cut away";
    int partial = 0;
    // Walks the diagonal from (72, 112) to (91, 131) and crosses the curve near (78, 118). A hard
    // edge would give just empty or full red on the way.
    for (int i = 0; i < 20; ++i) {
        const int r = frame.At(72 + i, 112 + i).r;
        partial += r > 10 && r < 245 ? 1 : 0;
    }
    EXPECT_GE(partial, 1) << "the corner's edge is anti-aliased";
    EXPECT_EQ(ui->LastDrawCount(), 1);
}

TEST_F(UiRenderTest, TextAppearsInItsBoxCrispAtEveryScale) {
    for (float scale : {1.0f, 2.0f}) {
        canvas->SetScaleFactor(scale);
        RectTransform& box = MakeRect(*canvas, "Label", Vector2::Zero(), {100.0f, 30.0f});
        Text& text = box.GetGameObject().AddComponent<Text>("Play", 24.0f, Color::White());
        text.SetFontStyle(EFontStyle::Bold);
        text.SetAlignment(ETextAnchor::MiddleCenter);
        const Bitmap frame = Draw();
        // At scale 1 the box is 70..170 by 145..175; at scale 2 it is 20..220 by 130..190, still
        // inside the frame.
        const int x0 = static_cast<int>(120.0f - 50.0f * scale);
        const int x1 = static_cast<int>(120.0f + 50.0f * scale);
        const int y0 = static_cast<int>(160.0f - 15.0f * scale);
        const int y1 = static_cast<int>(160.0f + 15.0f * scale);
        const int ink = Ink(frame, x0, y0, x1, y1, 40);
        const int solid = Ink(frame, x0, y0, x1, y1, 250);
        // Ink grows with the area, hence the square: more than 100 pixels at scale 1 and more than
        // 400 at scale 2.
        EXPECT_GT(ink, static_cast<int>(100 * scale * scale)) << "scale " << scale;
        EXPECT_EQ(Ink(frame, 0, 0, kWidth, kHeight, 40), ink)
            << "no ink outside the box, scale " << scale;
        // Glyphs rendered for the screen have solid cores; scaled-up bitmaps would be mostly blur.
        EXPECT_GT(solid * 2, ink) << "scale " << scale;
        // Without this the next round's count over the whole frame would include the old label.
        runtime.DestroyImmediate(box.GetGameObject());
    }
}

// A label switched on later (a view shown at a win) would render its glyphs in the frame it first
// shows: they are rendered ahead, at its canvas's pixel size, on a frame that rendered no text,
// once per label, and the label then looks exactly as it would have.
TEST_F(UiRenderTest, HiddenLabelsAreWarmedOnFramesWithoutNewText) {
    canvas->SetScaleFactor(2.0f);
    MakeRect(*canvas, "Shown", {0.0f, -40.0f}, {100.0f, 30.0f})
        .GetGameObject()
        .AddComponent<Text>("Level 1", 12.0f, Color::White());
    RectTransform& box = MakeRect(*canvas, "Hidden", {0.0f, 20.0f}, {110.0f, 40.0f});
    Text& hidden = box.GetGameObject().AddComponent<Text>("LEVEL COMPLETE", 15.0f, Color::Green());
    hidden.SetFontStyle(EFontStyle::Bold);
    hidden.SetAlignment(ETextAnchor::MiddleCenter);
    box.GetGameObject().SetActive(false);
    ASSERT_FALSE(ui->Fonts().IsOpen(EFontStyle::Bold, 30));

    Draw();
    EXPECT_EQ(ui->WarmedLabelCount(), 0) << "a frame that rendered a label warms none";
    EXPECT_FALSE(ui->Fonts().IsOpen(EFontStyle::Bold, 30));
    Draw();
    EXPECT_EQ(ui->WarmedLabelCount(), 1);
    EXPECT_TRUE(ui->Fonts().IsOpen(EFontStyle::Bold, 30)) << "15 canvas units at scale 2";
    EXPECT_EQ(ui->CachedTextCount(), 1) << "a hidden label gets no texture of its own";
    for (int i = 0; i < 3; ++i) {
        Draw();
    }
    EXPECT_EQ(ui->WarmedLabelCount(), 1) << "each label is warmed once";

    box.GetGameObject().SetActive(true);
    const Bitmap warmed = Draw();
    EXPECT_GT(Ink(warmed, 0, 0, kWidth, kHeight / 2 + 20, 100), 50) << "the label shows";
    ui = std::make_unique<UiRenderer>(*renderer, SNIPFALL_ASSETS_DIR);
    const Bitmap cold = Draw();
    ASSERT_EQ(warmed.Width(), cold.Width());
    EXPECT_TRUE(warmed.Bytes() == cold.Bytes()) << "warming changed the label's pixels";
}

TEST_F(UiRenderTest, HigherSortingOrdersDrawOnTop) {
    // Made after the red one's canvas but with order -1 against 0, so it must be covered. Raising
    // it to 1 turns the result round with the same objects.
    Canvas& low = MakeCanvas("Low", -1);
    MakeImage(canvas->GetGameObject(), "Red", Vector2::Zero(), {100.0f, 100.0f}, Color::Red());
    MakeImage(low.GetGameObject(), "Green", Vector2::Zero(), {100.0f, 100.0f}, Color::Green());
    EXPECT_EQ(Draw().At(120, 160), (Rgba8{255, 0, 0, 255}));
    low.SetSortingOrder(1);
    EXPECT_EQ(Draw().At(120, 160), (Rgba8{0, 255, 0, 255}));
}

TEST_F(UiRenderTest, MasksClipAndGroupsFade) {
    RectTransform& mask = MakeRect(*canvas, "Mask", Vector2::Zero(), {40.0f, 40.0f});
    mask.GetGameObject().AddComponent<RectMask2D>();
    MakeImage(mask.GetGameObject(), "Big", Vector2::Zero(), {200.0f, 200.0f}, Color::White());
    CanvasGroup& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    const Bitmap frame = Draw();
    // 0.5 * 255 is 127.5, so the check leaves room for rounding either way.
    EXPECT_NEAR(frame.At(120, 160).g, 128, 2) << "half opacity over black";
    // x = 150 is past the mask's 100..140 but within the image's 20..220, so the clipping is what
    // keeps it black.
    EXPECT_EQ(frame.At(120 + 30, 160).g, 0) << "outside the mask";
    group.SetAlpha(0.0f);
    EXPECT_EQ(Draw().At(120, 160).g, 0);
    EXPECT_EQ(ui->LastDrawCount(), 0);
}

TEST_F(UiRenderTest, SpritesComeFromPngFiles) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("snipfall-ui-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    // The new root replaces the real assets folder, so the real fonts are linked in beside the
    // test's own sprites.
    std::filesystem::create_directory_symlink(std::filesystem::path(SNIPFALL_ASSETS_DIR) / "fonts",
                                              root / "fonts");
    Bitmap checker(2, 1);
    checker.Set(0, 0, {255, 255, 255, 255});
    checker.Set(1, 0, {0, 0, 255, 255});
    checker.SavePng(root / "sprites" / "Checker.png");
    // The new UiRenderer is made before the assignment frees the old one, so for a moment both use
    // the same renderer.
    ui = std::make_unique<UiRenderer>(*renderer, root);

    Image& image = MakeImage(canvas->GetGameObject(), "Sprite", Vector2::Zero(), {100.0f, 20.0f});
    image.SetKind(EImageKind::Sprite);
    image.SetSprite("Checker");
    const Bitmap frame = Draw();
    // The image spans 70..170, so the texels' middles are at 95 and 145. The sampled pixels lie
    // outward of those, where smoothing between the two colours does not reach.
    EXPECT_EQ(frame.At(75, 160), (Rgba8{255, 255, 255, 255})) << "the left texel";
    EXPECT_EQ(frame.At(165, 160), (Rgba8{0, 0, 255, 255})) << "the right texel";

    image.SetSprite("Missing");
    // SetSprite stands outside the try because it takes the name without complaint; the error
    // comes out of Draw.
    try {
        Draw();
        ADD_FAILURE() << "a missing sprite drew without a word";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Missing.png"), std::string::npos) << e.what();
    }
    // This removes the fonts link itself, not the folder it points to.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::testing
