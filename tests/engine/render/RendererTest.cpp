/*
 * Draws small scenes and checks pixels, counters and log lines. A scene is built in a
 * SceneRuntime, the attached renderer draws its cameras, and the captured Bitmap is read mostly
 * where WorldToScreenPoint puts an object; bitmap rows count from the bottom, PNG rows from the
 * top. OffscreenTest makes its renderer before the scene, while RenderPathTest opens renderers one
 * after another on the same runtime to compare their pictures. The last test runs without a GL.
 * Project points after attaching, since the renderer supplies the cameras' screen size.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PngFile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDriverPin.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPath.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Coarse pixel checks on small offscreen frames: colours where objects project, not golden
// images. Needs a GL 3.3 context (Mesa's llvmpipe through SDL's offscreen driver does).
class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 200;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::string why;
        renderer = Renderer::TryCreate(
            {.Target = ERenderTarget::Offscreen, .Width = kWidth, .Height = kHeight}, &why);
        // Skipping here returns at once and keeps the test body from running, so no test in this
        // fixture meets a null renderer.
        if (!renderer) {
            GTEST_SKIP() << "No offscreen GL 3.3 context can be made here: " << why;
        }
        PinGlDriver();
        renderer->Attach(runtime);
    }

    // The defaults put the camera 10 units in front of the z = 0 plane, looking along +z. There
    // 1.2 units are about 20 pixels, so one unit is about 17, the figure to use when choosing
    // sizes and sample points.
    Camera& MakeCamera(Color background, Vector3 position = {0.0f, 0.0f, -10.0f},
                       Vector3 euler = Vector3::Zero()) {
        GameObject& o = runtime.CreateGameObject("Camera");
        o.GetTransform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        Camera& cam = o.AddComponent<Camera>();
        cam.SetClearFlags(ECameraClearFlags::SolidColor);
        cam.SetBackgroundColor(background);
        return cam;
    }
    MeshRenderer& MakeMesh(EPrimitiveType shape, Vector3 position, Material material) {
        GameObject& o = runtime.CreateGameObject("Mesh");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(shape, material);
    }
    Bitmap Frame() {
        renderer->Render(runtime, kFrame);
        return renderer->CaptureFrame();
    }
    // The mean colour of the 3x3 pixels around a screen point.
    static Rgba8 Around(const Bitmap& image, Vector3 screenPoint) {
        // The cast drops the fraction, which gives the pixel holding the point. Its neighbours on
        // all sides are read too, so the point must lie at least one pixel inside the frame.
        const int cx = static_cast<int>(screenPoint.x);
        const int cy = static_cast<int>(screenPoint.y);
        // Nine bytes add up to as much as 2295, hence int sums; the division drops the remainder,
        // so a sum of 2294 gives 254. A patch partly over an edge gives a mixed colour, so sample
        // points should sit well inside their object.
        int sum[4] = {0, 0, 0, 0};
        for (int y = cy - 1; y <= cy + 1; ++y) {
            for (int x = cx - 1; x <= cx + 1; ++x) {
                const Rgba8 p = image.At(x, y);
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                sum[3] += p.a;
            }
        }
        return {static_cast<std::uint8_t>(sum[0] / 9), static_cast<std::uint8_t>(sum[1] / 9),
                static_cast<std::uint8_t>(sum[2] / 9), static_cast<std::uint8_t>(sum[3] / 9)};
    }
    // Alpha is left out: the 255 in the expected colours has no part in the comparison. The
    // screenshot test looks at opacity.
    static void ExpectNear(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    // The order of these members matters. The scene is created from the runtime, so the runtime
    // must come first, and destruction runs backwards, so the renderer goes while the runtime it
    // was attached to still exists.
    SceneRuntime runtime;
    Scene& scene = runtime.CreateScene("Level");
    std::unique_ptr<Renderer> renderer;
};

const Color kBackground = Color::FromRgba8(40, 60, 80);

TEST_F(OffscreenTest, LitMeshesShowTheirColoursWhereTheyProject) {
    Camera& cam = MakeCamera(kBackground);
    MeshRenderer& box =
        MakeMesh(EPrimitiveType::Cube, {-1.3f, 2.0f, 0.0f}, Material::Lit(Color::Red()));
    box.SetSize({1.5f, 1.5f, 1.5f});
    MeshRenderer& ball =
        MakeMesh(EPrimitiveType::Sphere, {1.2f, -2.0f, 0.0f}, Material::Lit(Color::Blue()));
    ball.SetRadius(0.9f);

    LogCapture log;
    const Bitmap frame = Frame();
    EXPECT_EQ(log.Count(ELogLevel::Error), 0u) << "the GL reported no error";
    ASSERT_EQ(frame.Width(), kWidth);
    ASSERT_EQ(frame.Height(), kHeight);
    const Rgba8 red = Around(frame, cam.WorldToScreenPoint(box.GetTransform().Position()));
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 90);
    EXPECT_LT(red.b, 90);
    const Rgba8 blue = Around(frame, cam.WorldToScreenPoint(ball.GetTransform().Position()));
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 90);
    EXPECT_LT(blue.g, 90);
    ExpectNear(frame.At(0, 0), {40, 60, 80, 255}, 1);
    ExpectNear(frame.At(kWidth - 1, kHeight - 1), {40, 60, 80, 255}, 1);
    // Lit, not flat: the sphere's lower right, turned away from the light, is darker.
    const Vector3 shadowSide =
        ball.GetTransform().Position() + Vector3(0.42f, -0.42f, -0.8f) * 0.9f;
    // The direction (0.42, -0.42, -0.8) has a length of about 1, so times the radius 0.9 it lands
    // on the sphere's surface. Its negative z keeps the point on the half that faces the camera.
    EXPECT_LT(Around(frame, cam.WorldToScreenPoint(shadowSide)).b, blue.b - 40);
    EXPECT_EQ(renderer->LastFrameStats().Cameras, 1);
    EXPECT_EQ(renderer->LastFrameStats().MeshDraws, 2);
}

TEST_F(OffscreenTest, UnlitColoursComeOutExactlyAndHiddenThingsDoNot) {
    Camera& cam = MakeCamera(kBackground);
    MakeMesh(EPrimitiveType::Quad, {0.0f, 2.0f, 0.0f},
             Material::Unlit(Color::FromRgba8(51, 102, 153)))
        .GetTransform()
        .SetLocalScale({2.0f, 2.0f, 1.0f});
    MeshRenderer& hidden =
        MakeMesh(EPrimitiveType::Cube, {0.0f, -2.0f, 0.0f}, Material::Unlit(Color::White()));
    hidden.SetEnabled(false);
    MeshRenderer& culled =
        MakeMesh(EPrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, Material::Unlit(Color::White()));
    culled.GetGameObject().SetLayer(8);
    cam.SetCullingMask(~(1 << 8));

    const Bitmap frame = Frame();
    ExpectNear(Around(frame, cam.WorldToScreenPoint({0.0f, 2.0f, 0.0f})), {51, 102, 153, 255}, 1);
    ExpectNear(Around(frame, cam.WorldToScreenPoint({0.0f, -2.0f, 0.0f})), {40, 60, 80, 255}, 1);
    ExpectNear(Around(frame, cam.WorldToScreenPoint({0.0f, 0.0f, 0.0f})), {40, 60, 80, 255}, 1);
}

TEST_F(OffscreenTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsWhatIsBelow) {
    // Made first, drawn last: an overlay camera that sees only the UI layer.
    Camera& overlay = MakeCamera(Color::Black());
    // A higher depth than the world camera's default draws later. The overlay leaves the colours
    // alone and adds layer 5 on top; had it cleared to its black background, the green quad and
    // the blue corner checked below would be gone.
    overlay.SetDepth(10.0f);
    overlay.SetClearFlags(ECameraClearFlags::DepthOnly);
    overlay.SetCullingMask(1 << 5);
    Camera& world = MakeCamera(Color::Blue());
    world.SetCullingMask(~(1 << 5));
    MeshRenderer& badge =
        MakeMesh(EPrimitiveType::Quad, {0.0f, 0.0f, 0.0f}, Material::Unlit(Color::Red()));
    badge.GetGameObject().SetLayer(5);
    MakeMesh(EPrimitiveType::Quad, {0.0f, 3.0f, 0.0f}, Material::Unlit(Color::Green()));

    const Bitmap frame = Frame();
    // The world camera may project the badge although its mask leaves the badge out, because both
    // cameras stand at the same place and so agree on screen points.
    ExpectNear(Around(frame, world.WorldToScreenPoint({0.0f, 0.0f, 0.0f})), {255, 0, 0, 255});
    ExpectNear(Around(frame, world.WorldToScreenPoint({0.0f, 3.0f, 0.0f})), {0, 255, 0, 255});
    ExpectNear(frame.At(2, 2), {0, 0, 255, 255});
    EXPECT_EQ(renderer->LastFrameStats().Cameras, 2);
}

TEST_F(OffscreenTest, SkyboxShadesFromTheHorizonUpToTheZenith) {
    Camera& cam = MakeCamera(Color::Black(), Vector3::Zero(), {-30.0f, 0.0f, 0.0f});
    cam.SetClearFlags(ECameraClearFlags::Skybox);
    const Bitmap frame = Frame();
    // Row kHeight - 2 is the second from the top. The camera is tilted up by 30 degrees, so this
    // row looks higher into the sky than row 1 does.
    const Rgba8 top = frame.At(kWidth / 2, kHeight - 2);
    const Rgba8 bottom = frame.At(kWidth / 2, 1);
    EXPECT_GT(top.b, top.r + 60) << "high up the sky is a deep blue";
    EXPECT_GT(bottom.r, top.r + 50) << "towards the horizon it is pale";
}

TEST_F(OffscreenTest, LineIsVisibleWhereItsPointsProject) {
    Camera& cam = MakeCamera(Color::Black());
    LineRenderer& line = runtime.CreateGameObject("Rope").AddComponent<LineRenderer>();
    const Vector3 a{-2.0f, -1.0f, 0.0f};
    const Vector3 b{2.0f, 1.0f, 0.0f};
    line.SetPosition(0, a);
    line.SetPosition(1, b);
    // About 5 pixels across (0.3 times about 17), wide enough for a 3x3 patch on its centre line
    // to hold nothing but line colour.
    line.SetWidth(0.3f);
    line.SetColor(Color::FromRgba8(255, 220, 0));
    line.SetShading(ELineShading::Flat);

    Bitmap frame = Frame();
    for (const float t : {0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE("at " + std::to_string(t) + " along the line");
        ExpectNear(Around(frame, cam.WorldToScreenPoint(Vector3::Lerp(a, b, t))),
                   {255, 220, 0, 255}, 3);
    }
    const Vector3 mid = cam.WorldToScreenPoint(Vector3::Zero());
    ExpectNear(frame.At(static_cast<int>(mid.x), static_cast<int>(mid.y) + 15), {0, 0, 0, 255}, 1);

    // Where a mesh stands in front of it, the line is hidden.
    MakeMesh(EPrimitiveType::Quad, {1.2f, 0.6f, -1.0f}, Material::Unlit(Color::Red()));
    frame = Frame();
    // (1.2, 0.6) is the line's point at t = 0.8: -2 + 4 * 0.8 and -1 + 2 * 0.8. The quad there is
    // one unit nearer to the camera, so depth must hide the line, while the point at t = 0.2 lies
    // clear of the quad.
    ExpectNear(Around(frame, cam.WorldToScreenPoint({1.2f, 0.6f, 0.0f})), {255, 0, 0, 255}, 1);
    ExpectNear(Around(frame, cam.WorldToScreenPoint(Vector3::Lerp(a, b, 0.2f))), {255, 220, 0, 255},
               3);

    line.SetEnabled(false);
    frame = Frame();
    ExpectNear(Around(frame, mid), {0, 0, 0, 255}, 1);
}

TEST_F(OffscreenTest, RopeShadingIsDarkerAtTheEdgesThanInTheMiddle) {
    Camera& cam = MakeCamera(Color::Black());
    LineRenderer& rope = runtime.CreateGameObject("Rope").AddComponent<LineRenderer>();
    rope.SetPosition(0, {0.0f, -4.0f, 0.0f});
    rope.SetPosition(1, {0.0f, 4.0f, 0.0f});
    rope.SetWidth(1.2f);  // about 20 pixels across
    rope.SetColor(Color::FromRgba8(200, 160, 110));
    const Bitmap frame = Frame();
    const Vector3 centre = cam.WorldToScreenPoint(Vector3::Zero());
    // Half of the width 1.2 is 0.6, so 0.45 is still on the rope, about 8 pixels from its centre,
    // and 1.0 is well off it.
    const Vector3 nearEdge = cam.WorldToScreenPoint({0.45f, 0.0f, 0.0f});
    const Vector3 outside = cam.WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    const Rgba8 middle = Around(frame, centre);
    const Rgba8 edge = Around(frame, nearEdge);
    EXPECT_GT(middle.r, 120);
    EXPECT_GT(middle.r, edge.r + 20);
    EXPECT_GT(edge.r, 20) << "the edge is still rope, only darker";
    ExpectNear(Around(frame, outside), {0, 0, 0, 255}, 1);
}

TEST_F(OffscreenTest, TrailAppearsWhileEmittingAndFadesAfterItsTime) {
    Camera& cam = MakeCamera(Color::Black());
    // A mesh drawn every frame beside the trail, whose buffers the trail's uploads must not touch.
    MakeMesh(EPrimitiveType::Quad, {0.0f, -2.5f, 0.0f}, Material::Unlit(Color::Green()));
    GameObject& cutter = runtime.CreateGameObject("Cutter");
    TrailRenderer& trail = cutter.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetWidth(0.5f);
    trail.SetStartColor(Color::White());
    trail.SetEndColor(Color::White().WithAlpha(0.0f));
    for (int i = 0; i <= 20; ++i) {
        // 21 frames carry the cutter from x = -2 to 2 in steps of 0.2. At i = 18 it is at -2 + 3.6
        // = 1.6, two frames before the last, which is why that point is read as recent below.
        cutter.GetTransform().SetPosition({-2.0f + 0.2f * static_cast<float>(i), 0.0f, 0.0f});
        renderer->Render(runtime, kFrame);
    }
    Bitmap frame = renderer->CaptureFrame();
    // Passed a few frames ago: nearly the full start colour.
    const Rgba8 recent = Around(frame, cam.WorldToScreenPoint({1.6f, 0.0f, 0.0f}));
    EXPECT_GT(recent.r, 180);
    // Passed 20 frames (a third of a second) ago: fainter, but there.
    const Rgba8 older = Around(frame, cam.WorldToScreenPoint({-1.8f, 0.0f, 0.0f}));
    EXPECT_GT(older.r, 20);
    EXPECT_LT(older.r, recent.r);
    ExpectNear(Around(frame, cam.WorldToScreenPoint({0.0f, 2.0f, 0.0f})), {0, 0, 0, 255}, 1);

    trail.SetEmitting(false);
    for (int i = 0; i < 31; ++i) {  // just over the trail's half second
        // Moved on purpose while emission is off: a sample still taken here would keep the
        // position count above zero.
        cutter.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
        renderer->Render(runtime, kFrame);
    }
    frame = renderer->CaptureFrame();
    ExpectNear(Around(frame, cam.WorldToScreenPoint({1.6f, 0.0f, 0.0f})), {0, 0, 0, 255}, 1);
    EXPECT_EQ(trail.PositionCount(), 0);
    // The quad's middle is green and the spot just above it black, so it kept its shape and place
    // through the trail's uploads.
    ExpectNear(Around(frame, cam.WorldToScreenPoint({0.0f, -2.5f, 0.0f})), {0, 255, 0, 255}, 1);
    ExpectNear(Around(frame, cam.WorldToScreenPoint({0.0f, -1.6f, 0.0f})), {0, 0, 0, 255}, 1);
}

TEST_F(OffscreenTest, ScreenshotIsAPngOfTheFrameWithTheTopRowFirst) {
    EXPECT_THROW(renderer->SaveScreenshot("never.png"), std::runtime_error) << "no frame yet";
    MakeCamera(Color::Blue());
    Camera& lower = MakeCamera(Color::Red());
    lower.SetDepth(1.0f);
    // The rect is in fractions of the screen, counted from the bottom left. With its higher depth
    // this camera paints red over the lower 100 rows and leaves blue above, so a picture saved
    // upside down would swap the two colours.
    lower.SetRect({0.0f, 0.0f, 1.0f, 0.5f});  // the bottom half of the screen
    Frame();
    const auto file = std::filesystem::temp_directory_path() /
                      ("snipfall-shot-" + std::to_string(::getpid()) + ".png");
    renderer->SaveScreenshot(file);
    const PngFile png = PngFile::Read(file);
    // Removed before the assertions, since a failed ASSERT leaves the function at once.
    std::filesystem::remove(file);
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    const std::uint8_t* top = png.PixelFromTop(kWidth / 2, 2);
    // Row 197 from the top is the third from the bottom. The bytes at the pointer are R, G, B, A,
    // so index 2 is blue and index 0 red.
    const std::uint8_t* bottom = png.PixelFromTop(kWidth / 2, kHeight - 3);
    EXPECT_EQ(top[2], 255);
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[2], 0);
    EXPECT_EQ(bottom[3], 255) << "frames are opaque";
}

TEST_F(OffscreenTest, ExtraPassesDrawAfterTheCamerasUntilRemoved) {
    MakeCamera(kBackground);
    int calls = 0;
    const Renderer::PassId pass = renderer->AddPass([&](const RenderPassContext& ctx) {
        ++calls;
        EXPECT_EQ(ctx.Width, kWidth);
        EXPECT_EQ(ctx.Height, kHeight);
        EXPECT_EQ(&ctx.Runtime, &runtime);
        // Limits the clear to the 8x8 pixels at the bottom left, where (3, 3) is read.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 8, 8);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Switched off again because the scissor test also limits later clears: left on, the next
        // frame could be cleared in this corner only.
        glDisable(GL_SCISSOR_TEST);
    });
    Bitmap frame = Frame();
    EXPECT_EQ(calls, 1);
    ExpectNear(frame.At(3, 3), {255, 0, 255, 255}, 0);
    renderer->RemovePass(pass);
    frame = Frame();
    EXPECT_EQ(calls, 1);
    ExpectNear(frame.At(3, 3), {40, 60, 80, 255}, 1);
}

TEST_F(OffscreenTest, FramesWithDrawingSwitchedOffOnlyAnimate) {
    Camera& cam = MakeCamera(kBackground);
    GameObject& cutter = runtime.CreateGameObject("Cutter");
    TrailRenderer& trail = cutter.AddComponent<TrailRenderer>();
    renderer->SetDrawingEnabled(false);
    for (int i = 0; i < 5; ++i) {
        cutter.GetTransform().SetPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
        renderer->Render(runtime, kFrame);
    }
    EXPECT_EQ(renderer->FramesDrawn(), 0);
    EXPECT_EQ(trail.PositionCount(), 5) << "the trail kept sampling";
    renderer->SetDrawingEnabled(true);
    const Bitmap frame = Frame();
    EXPECT_EQ(renderer->FramesDrawn(), 1);
    // x = 0.6 was passed in the fourth undrawn frame. The bound of 150 is far above the
    // background's red of 40, so the trail itself must be there.
    EXPECT_GT(Around(frame, cam.WorldToScreenPoint({0.6f, 0.0f, 0.0f})).r, 150)
        << "the one drawn frame shows the whole trail";
}

TEST_F(OffscreenTest, GlErrorsOfAFrameAreLogged) {
    MakeCamera(kBackground);
    // glEnable answers an unknown capability by recording GL_INVALID_ENUM, which is 0x0500 or
    // 1280, the number looked for in the log. The error arises inside the frame, so the renderer
    // has to find it there.
    renderer->AddPass([](const RenderPassContext&) { glEnable(0xFFFF); });  // not a capability
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "GL reported error 1280")) << "GL_INVALID_ENUM";
}

// Renderers with the path forced each way through the environment, drawing the same scene.
class RenderPathTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 200;

    // A test may end with no renderer, when Open failed, hence the check. The variable is removed
    // because the environment belongs to the whole process: a path left set could steer renderers
    // made by later tests.
    void TearDown() override {
        if (renderer) {
            renderer->Detach(runtime);
        }
        unsetenv(RenderPathVariable);
    }
    // The renderer with the path named (null: chosen by the GL); false when no GL is here.
    bool Open(const char* path) {
        // A second call replaces the renderer on the same runtime: the old one is detached and
        // destroyed before the next is made, and the objects stay, so both draw the same scene.
        if (renderer) {
            renderer->Detach(runtime);
            renderer.reset();
        }
        if (path != nullptr) {
            // Set before TryCreate so that the new renderer finds it. The final 1 lets setenv
            // overwrite the value left by an earlier call. With null the variable is removed, so a
            // value from the user's shell cannot decide either.
            setenv(RenderPathVariable, path, 1);
        } else {
            unsetenv(RenderPathVariable);
        }
        std::string why;
        renderer = Renderer::TryCreate(
            {.Target = ERenderTarget::Offscreen, .Width = kWidth, .Height = kHeight}, &why);
        if (!renderer) {
            return false;
        }
        PinGlDriver();
        renderer->Attach(runtime);
        return true;
    }
    Bitmap Frame() {
        renderer->Render(runtime, 1.0f / 60.0f);
        return renderer->CaptureFrame();
    }
    static int MostSamples() {
        // Asks the current GL context, so call it after a successful Open. Starting at 1 leaves a
        // usable answer if the query writes nothing.
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        return most;
    }

    SceneRuntime runtime;
    Scene& scene = runtime.CreateScene("Level");
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RenderPathTest, SoftwarePathDrawsWithOneSampleAndHardwarePathMultisamples) {
    if (!Open("software")) {
        GTEST_SKIP() << "No offscreen GL 3.3 context can be made here";
    }
    EXPECT_EQ(renderer->Path(), ERenderPath::Software);
    EXPECT_EQ(renderer->Samples(), 1);
    // An assertion, not a skip: the software run has just shown that a context can be made here,
    // so a failure now is a real one.
    ASSERT_TRUE(Open("hardware"));
    EXPECT_EQ(renderer->Path(), ERenderPath::Hardware);
    if (MostSamples() < 4) {
        GTEST_SKIP() << "this GL offers only " << MostSamples() << " samples";
    }
    EXPECT_EQ(renderer->Samples(), 4);
}

TEST_F(RenderPathTest, ACpuRasteriserIsFoundWithoutTheOverride) {
    if (!Open(nullptr)) {
        GTEST_SKIP() << "No offscreen GL 3.3 context can be made here";
    }
    EXPECT_FALSE(renderer->GlRenderer().empty());
    if (!IsSoftwareRenderer(renderer->GlRenderer())) {
        // On a GPU the hardware path is still checked; the skip then reports that the software
        // half did not run.
        EXPECT_EQ(renderer->Path(), ERenderPath::Hardware);
        GTEST_SKIP() << "drawing on a GPU here: " << renderer->GlRenderer();
    }
    EXPECT_EQ(renderer->Path(), ERenderPath::Software);
    EXPECT_EQ(renderer->Samples(), 1);
}

// A thin diagonal rope must not come out as a staircase: in every column it crosses, some pixel
// is only partly covered, on the multisampled path and on the one-sample path alike.
TEST_F(RenderPathTest, ThinDiagonalLineHasSoftEdgesOnBothPaths) {
    GameObject& eye = runtime.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& cam = eye.AddComponent<Camera>();
    cam.SetClearFlags(ECameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::Black());
    LineRenderer& line = runtime.CreateGameObject("Rope").AddComponent<LineRenderer>();
    const Vector3 a{-3.0f, -2.0f, 0.0f};
    const Vector3 b{3.0f, 2.5f, 0.0f};
    line.SetPosition(0, a);
    line.SetPosition(1, b);
    line.SetWidth(0.01f);  // drawn at the thinnest width, whatever the distance
    line.SetColor(Color::White());
    line.SetShading(ELineShading::Flat);
    for (const char* path : {"software", "hardware"}) {
        SCOPED_TRACE(path);
        if (!Open(path)) {
            GTEST_SKIP() << "No offscreen GL 3.3 context can be made here";
        }
        const Bitmap frame = Frame();
        // Projected after Open, whose renderer sets the screen size. The middle 70 percent of the
        // line keeps clear of its ends; it spans 4.2 units, about 70 columns, so the check for
        // more than 40 has room to spare.
        const Vector3 from = cam.WorldToScreenPoint(Vector3::Lerp(a, b, 0.15f));
        const Vector3 to = cam.WorldToScreenPoint(Vector3::Lerp(a, b, 0.85f));
        int columns = 0;
        int soft = 0;
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            int lit = 0;
            int partial = 0;
            for (int y = 0; y < frame.Height(); ++y) {
                // One channel is enough for a white line on black. Above 8 a pixel counts as lit,
                // and lit below 230 as partly covered: a column reading 60, 255, 70 has three lit
                // pixels and two partial ones, so it counts as soft.
                const int r = frame.At(x, y).r;
                lit += r > 8 ? 1 : 0;
                partial += r > 8 && r < 230 ? 1 : 0;
            }
            // Columns without a lit pixel are not counted, so the check on the number of columns
            // is needed as well: without it, a missing line would pass with zero soft columns out
            // of zero.
            columns += lit > 0 ? 1 : 0;
            soft += partial > 0 ? 1 : 0;
            EXPECT_LE(lit, 6) << "column " << x << ": the line is thin";
        }
        EXPECT_GT(columns, 40);
        EXPECT_EQ(soft, columns) << "columns whose line pixels are all fully lit are stair-steps";
    }
}

// The software path shades the sky per grid corner and converts colours once per draw; the
// picture must stay the one the hardware path draws.
TEST_F(RenderPathTest, SoftwarePathDrawsTheSameSkyAndMeshColours) {
    GameObject& eye = runtime.CreateGameObject("Camera");
    eye.GetTransform().SetPositionAndRotation({0.0f, 1.0f, -10.0f},
                                              Quaternion::Euler({5.0f, 0.0f, 0.0f}));
    Camera& cam = eye.AddComponent<Camera>();
    cam.SetClearFlags(ECameraClearFlags::Skybox);
    Material lit = Material::Lit(Color::FromRgba8(200, 80, 60));
    lit.emission = Color::FromRgba8(20, 30, 10);
    lit.rim = 0.4f;
    GameObject& front = runtime.CreateGameObject("Front");
    front.GetTransform().SetPosition({-1.5f, 0.0f, 0.0f});
    front.GetTransform().SetLocalScale({2.5f, 2.5f, 2.5f});
    front.AddComponent<MeshRenderer>(EPrimitiveType::Cube, lit);
    GameObject& box = runtime.CreateGameObject("Box");
    box.GetTransform().SetPosition({1.5f, -1.0f, 2.0f});
    box.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    box.AddComponent<MeshRenderer>(EPrimitiveType::Cube,
                                   Material::Lit(Color::FromRgba8(90, 140, 220)));
    if (!Open("hardware")) {
        GTEST_SKIP() << "No offscreen GL 3.3 context can be made here";
    }
    const Bitmap hardware = Frame();
    ASSERT_TRUE(Open("software"));
    const Bitmap software = Frame();
    long long difference = 0;
    int far = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 h = hardware.At(x, y);
            const Rgba8 s = software.At(x, y);
            // The largest of the three channel differences: (200, 80, 60) against (198, 85, 60)
            // gives 5. Bytes become int before the subtraction, so a negative result does not
            // wrap.
            const int d = std::max({std::abs(h.r - s.r), std::abs(h.g - s.g), std::abs(h.b - s.b)});
            difference += d;
            far += d > 24 ? 1 : 0;  // only edges, multisampled on one path, differ this much
        }
    }
    // Two limits for two kinds of mismatch. The mean catches a small shift over the whole picture,
    // the count a strong one in some places: of 32000 pixels, fewer than 640 may differ by more
    // than 24.
    EXPECT_LT(static_cast<double>(difference) / (kWidth * kHeight), 1.5);
    EXPECT_LT(far, kWidth * kHeight / 50);
    // The cubes are read at the middle of their near faces: z = 0 less half of 2.5 gives -1.25,
    // and 2 less half of 2 gives 1. The last two points are sky, near the top and the bottom of
    // the frame.
    const Vector3 centres[] = {cam.WorldToScreenPoint({-1.5f, 0.0f, -1.25f}),
                               cam.WorldToScreenPoint({1.5f, -1.0f, 1.0f}),
                               {kWidth * 0.5f, kHeight - 3.0f, 0.0f},
                               {kWidth * 0.5f, 3.0f, 0.0f}};
    for (const Vector3& p : centres) {
        SCOPED_TRACE("at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        const Rgba8 h = hardware.At(static_cast<int>(p.x), static_cast<int>(p.y));
        const Rgba8 s = software.At(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(s.r, h.r, 3);
        EXPECT_NEAR(s.g, h.g, 3);
        EXPECT_NEAR(s.b, h.b, 3);
    }
}

// The software path draws unlit meshes with a program of their own, switching between it and
// the lit one as the meshes come, nearest first: every mesh keeps its place and its colour, the
// unlit ones exactly, the see-through one blended as on the hardware path.
TEST_F(RenderPathTest, UnlitAndLitMeshesTakeTurnsWithoutTakingEachOthersLook) {
    GameObject& eye = runtime.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& cam = eye.AddComponent<Camera>();
    cam.SetClearFlags(ECameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::FromRgba8(40, 60, 80));
    struct Made {
        Vector3 position;
        Material material;
    };
    Material glowing = Material::Unlit(Color::FromRgba8(120, 30, 20));
    glowing.emission = Color::FromRgba8(40, 50, 10);
    Material glass = Material::Unlit(Color(0.9f, 0.9f, 0.2f, 0.5f));
    // The opaque cubes have depths 1, 0, 2 and 3, so nearest first they come as unlit, lit, unlit,
    // lit. Keep them alternating: cubes of one kind in a row would need no switch between the
    // programs.
    const Made made[] = {
        {{-2.0f, 2.5f, 1.0f}, Material::Lit(Color::FromRgba8(200, 80, 60))},
        {{2.0f, 2.5f, 0.0f}, Material::Unlit(Color::FromRgba8(51, 102, 153))},
        {{-2.0f, -1.0f, 2.0f}, glowing},
        {{2.0f, -1.0f, 3.0f}, Material::Lit(Color::FromRgba8(90, 140, 220))},
        {{0.0f, -4.0f, 0.0f}, glass},
    };
    for (const Made& m : made) {
        GameObject& o = runtime.CreateGameObject("Mesh");
        o.GetTransform().SetPosition(m.position);
        o.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        o.AddComponent<MeshRenderer>(EPrimitiveType::Cube, m.material);
    }
    if (!Open("hardware")) {
        GTEST_SKIP() << "No offscreen GL 3.3 context can be made here";
    }
    const Bitmap hardware = Frame();
    ASSERT_TRUE(Open("software"));
    const Bitmap software = Frame();
    EXPECT_EQ(renderer->LastFrameStats().MeshDraws, 5);
    for (const Made& m : made) {
        // Half of the cube's size of 1.5 is 0.75, so this is the middle of the face towards the
        // camera.
        const Vector3 p = cam.WorldToScreenPoint(m.position - Vector3(0.0f, 0.0f, 0.75f));
        SCOPED_TRACE("the mesh at " + std::to_string(m.position.x) + ", " +
                     std::to_string(m.position.y));
        const Rgba8 h = hardware.At(static_cast<int>(p.x), static_cast<int>(p.y));
        const Rgba8 s = software.At(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(s.r, h.r, 3);
        EXPECT_NEAR(s.g, h.g, 3);
        EXPECT_NEAR(s.b, h.b, 3);
        // Needed beside the comparison: if neither path drew the mesh, both would show the
        // background and agree.
        EXPECT_FALSE(s.r == 40 && s.g == 60 && s.b == 80) << "the background shows through";
    }
    const auto at = [&](Vector3 world) {
        const Vector3 p = cam.WorldToScreenPoint(world - Vector3(0.0f, 0.0f, 0.75f));
        return software.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Rgba8 plain = at(made[1].position);
    EXPECT_EQ(plain.r, 51);
    EXPECT_EQ(plain.g, 102);
    EXPECT_EQ(plain.b, 153);
    const Rgba8 glow = at(made[2].position);  // colour plus emission
    // 120 + 40, 30 + 50 and 20 + 10: the material's colour and emission are added channel by
    // channel.
    EXPECT_NEAR(glow.r, 160, 1);
    EXPECT_NEAR(glow.g, 80, 1);
    EXPECT_NEAR(glow.b, 30, 1);
}

// The software path leaves out the far sides of closed meshes: each shape, mirrored or not, still
// shows its near side as the hardware path draws it (both faces).
TEST_F(RenderPathTest, ClosedMeshesShowTheirNearSidesMirroredOrNot) {
    GameObject& eye = runtime.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 0.0f, -12.0f});
    Camera& cam = eye.AddComponent<Camera>();
    cam.SetClearFlags(ECameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::FromRgba8(40, 60, 80));
    struct Made {
        EPrimitiveType shape;
        Vector3 position;
        Vector3 scale;
    };
    // A negative scale on one axis mirrors a mesh, which reverses the winding of its triangles on
    // screen. Culling that ignored this would drop the near side and show the inside of the far
    // one, so three shapes are mirrored: one cube, one sphere and the cylinder.
    const Made made[] = {
        {EPrimitiveType::Cube, {-2.5f, 4.0f, 0.0f}, {1.5f, 1.5f, 1.5f}},
        {EPrimitiveType::Cube, {2.5f, 4.0f, 0.0f}, {-1.5f, 1.5f, 1.5f}},
        {EPrimitiveType::Sphere, {-2.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}},
        {EPrimitiveType::Sphere, {2.5f, 0.0f, 0.0f}, {2.0f, -2.0f, 2.0f}},
        {EPrimitiveType::Capsule, {-2.5f, -4.0f, 0.0f}, {0.8f, 0.8f, 0.8f}},
        {EPrimitiveType::Cylinder, {2.5f, -4.0f, 0.0f}, {-1.5f, 1.0f, 1.5f}},
    };
    for (const Made& m : made) {
        GameObject& o = runtime.CreateGameObject("Mesh");
        o.GetTransform().SetPositionAndRotation(m.position,
                                                Quaternion::Euler({20.0f, 30.0f, 0.0f}));
        o.GetTransform().SetLocalScale(m.scale);
        o.AddComponent<MeshRenderer>(m.shape, Material::Lit(Color::FromRgba8(200, 120, 60)));
    }
    if (!Open("hardware")) {
        GTEST_SKIP() << "No offscreen GL 3.3 context can be made here";
    }
    const Bitmap hardware = Frame();
    ASSERT_TRUE(Open("software"));
    const Bitmap software = Frame();
    const auto background = [](Rgba8 p) { return p.r == 40 && p.g == 60 && p.b == 80; };
    // Inside a shape on the hardware path (away from its multisampled edges), the software path
    // shows the same near side: not the background, not the far side seen from within.
    int inside = 0;
    int lost = 0;
    int unlike = 0;
    // The outermost rows and columns are left out so that the 3x3 neighbourhood stays inside the
    // frame.
    for (int y = 1; y + 1 < kHeight; ++y) {
        for (int x = 1; x + 1 < kWidth; ++x) {
            bool interior = true;
            for (int dy = -1; dy <= 1 && interior; ++dy) {
                for (int dx = -1; dx <= 1 && interior; ++dx) {
                    interior = !background(hardware.At(x + dx, y + dy));
                }
            }
            if (!interior) {
                continue;
            }
            ++inside;
            const Rgba8 h = hardware.At(x, y);
            const Rgba8 s = software.At(x, y);
            lost += background(s) ? 1 : 0;
            const int d = std::max({std::abs(h.r - s.r), std::abs(h.g - s.g), std::abs(h.b - s.b)});
            unlike += d > 24 ? 1 : 0;
        }
    }
    // Keeps the next two checks meaningful: if the shapes were missing from the hardware frame, no
    // pixel would be interior and both counts would be zero.
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(lost, 0) << "the background shows through a shape";
    // Round shapes have half the sides on the software path: their shading differs a little.
    EXPECT_LE(unlike, inside / 20) << "a shape shows another side than on the hardware path";
    for (const Made& m : made) {
        SCOPED_TRACE("shape " + std::to_string(static_cast<int>(m.shape)) + " scaled " +
                     std::to_string(m.scale.x) + ", " + std::to_string(m.scale.y));
        // These shapes are convex, so their centre projects inside the outline however they are
        // turned.
        const Vector3 c = cam.WorldToScreenPoint(m.position);
        const Rgba8 h = hardware.At(static_cast<int>(c.x), static_cast<int>(c.y));
        const Rgba8 s = software.At(static_cast<int>(c.x), static_cast<int>(c.y));
        ASSERT_FALSE(background(h));
        EXPECT_NEAR(s.r, h.r, 3);
        EXPECT_NEAR(s.g, h.g, 3);
        EXPECT_NEAR(s.b, h.b, 3);
    }
}

// With nothing drawn the renderer still keeps the screen, trails and animators going.
TEST(RendererWithoutGl, KeepsScreenAndTrailsButTakesNoScreenshots) {
    Renderer renderer({.Target = ERenderTarget::None, .Width = 320, .Height = 200});
    SceneRuntime runtime;
    runtime.CreateScene("Level");
    renderer.Attach(runtime);
    Camera& cam = runtime.CreateGameObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(cam.PixelWidth(), 320);
    EXPECT_EQ(cam.PixelHeight(), 200);
    EXPECT_EQ(runtime.GetService<Renderer>(), &renderer);

    GameObject& cutter = runtime.CreateGameObject("Cutter");
    TrailRenderer& trail = cutter.AddComponent<TrailRenderer>();
    renderer.Render(runtime, 0.1f);
    cutter.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    renderer.Render(runtime, 0.1f);
    // Two Render calls, with the cutter moved one unit between them, leave two samples although no
    // frame is drawn.
    EXPECT_EQ(trail.PositionCount(), 2);
    EXPECT_EQ(renderer.FramesDrawn(), 0);
    EXPECT_EQ(renderer.GetWindow(), nullptr);
    // Caught by hand, not with EXPECT_THROW, because the message is checked too: it must say that
    // this renderer draws nothing.
    try {
        renderer.SaveScreenshot("shot.png");
        FAIL() << "nothing was drawn";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("draws nothing"), std::string::npos) << e.what();
    }
    renderer.Detach(runtime);
    EXPECT_EQ(runtime.GetService<Screen>(), nullptr);
    EXPECT_THROW(Renderer({.Target = ERenderTarget::None, .Width = 0, .Height = 10}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace engine
