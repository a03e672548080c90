/*
 * Projects world points to the screen and back through cameras in various poses, and checks the
 * results against hand-worked pixels, the cameras' own matrices and the clip planes. The fixture
 * registers a Screen of 540 by 960 pixels with the runtime, and cameras take their pixel size from
 * it at the time of each call, so a test may resize it midway. A last test leaves the Screen out
 * to check the fallback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Cameras project with plain maths on the runtime's Screen: no renderer and no GL here.
class CameraTest : public testing::Test {
protected:
    CameraTest() { runtime.SetService<Screen>(&screen); }

    Camera& MakeCamera(Vector3 position, Vector3 euler) {
        GameObject& o = runtime.CreateGameObject("Camera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    // Declared before the runtime, so it is destroyed after it: the runtime holds only a pointer
    // to it.
    Screen screen{540, 960};
    SceneRuntime runtime;
    Scene& scene = runtime.CreateScene("Level");
};

// Distance from p to the line of the ray.
float DistanceToRay(const Ray& ray, Vector3 p) {
    // Takes away the part of d that runs along the ray and measures what is left. This needs a
    // direction of length 1. Points behind the origin also get distance 0 when they are on the
    // line, so callers have to check the side separately.
    const Vector3 d = p - ray.origin;
    return (d - ray.direction * Vector3::Dot(d, ray.direction)).Magnitude();
}

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fov;
    bool orthographic;
    Rect viewport;
};

TEST_F(CameraTest, ProjectionsRoundTripForPosesAndPoints) {
    const std::vector<Pose> poses = {
        {"level camera pitched down",
         {0.0f, 12.0f, -20.0f},
         {47.0f, 0.0f, 0.0f},
         60.0f,
         false,
         {0, 0, 1, 1}},
        {"identity", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, false, {0, 0, 1, 1}},
        {"turned and rolled",
         {3.0f, -2.0f, 5.0f},
         {-20.0f, 135.0f, 15.0f},
         35.0f,
         false,
         {0, 0, 1, 1}},
        {"wide angle", {0.0f, 1.0f, -3.0f}, {10.0f, -30.0f, 0.0f}, 110.0f, false, {0, 0, 1, 1}},
        {"orthographic", {1.0f, 2.0f, -10.0f}, {30.0f, 20.0f, 0.0f}, 60.0f, true, {0, 0, 1, 1}},
        {"right half viewport",
         {0.0f, 5.0f, -8.0f},
         {20.0f, 0.0f, 0.0f},
         60.0f,
         false,
         {0.5f, 0.0f, 0.5f, 1.0f}},
    };
    // Points given in each camera's view space (x right, y up, z ahead), then placed in the world.
    const std::vector<Vector3> viewPoints = {{0.0f, 0.0f, 5.0f},
                                             {1.5f, -2.0f, 9.0f},
                                             {-4.0f, 3.0f, 20.0f},
                                             {0.2f, 0.1f, 0.4f},
                                             {30.0f, -10.0f, 400.0f}};
    for (const Pose& pose : poses) {
        // Cameras of earlier poses stay in the scene; projecting through one must not depend on
        // the others.
        Camera& cam = MakeCamera(pose.position, pose.euler);
        cam.SetFieldOfView(pose.fov);
        cam.SetOrthographic(pose.orthographic);
        cam.SetRect(pose.viewport);
        const Transform& t = cam.GetTransform();
        for (const Vector3& v : viewPoints) {
            SCOPED_TRACE(std::string(pose.name) + ", view point (" + std::to_string(v.x) + ", " +
                         std::to_string(v.y) + ", " + std::to_string(v.z) + ")");
            // Rotates the view-space point into world directions, then shifts it by the camera's
            // position. The result has a known depth of v.z along the camera's forward axis.
            const Vector3 world = t.Position() + t.Rotation() * v;
            const Vector3 screenPoint = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(screenPoint.z, v.z, 1e-3f * v.z);
            // Float error grows with distance, so the tolerance does too: 0.04 at depth 400, but
            // never below 1e-4 for points close to the camera.
            const float tolerance = 1e-4f * std::max(1.0f, v.z);
            EXPECT_TRUE(
                Vector3::Approximately(cam.ScreenToWorldPoint(screenPoint), world, tolerance))
                << "screen point (" << screenPoint.x << ", " << screenPoint.y << ")";
            const Ray ray = cam.ScreenPointToRay(screenPoint.XY());
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
            EXPECT_LT(DistanceToRay(ray, world), tolerance);
            // Needed besides the distance check, which a ray pointing the opposite way would also
            // pass.
            EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0.0f)
                << "the point lies ahead";
            // Measured along the forward axis and not as the length from the camera, since a
            // slanted ray meets the near plane further away than the plane's own distance.
            EXPECT_NEAR(Vector3::Dot(ray.origin - t.Position(), t.Forward()), cam.NearClipPlane(),
                        1e-4f)
                << "rays start on the near plane";
        }
    }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeft) {
    screen.SetSize(200, 100);
    Camera& cam = MakeCamera(Vector3::Zero(), Vector3::Zero());
    cam.SetFieldOfView(90.0f);  // tan(45°) = 1: at depth z the view spans ±z high, ±2z wide
    struct Case {
        Vector3 world;
        Vector3 expected;
    };
    // The screen is 200 by 100. For (0, 2, 4) the half height at depth 4 is 4, so y lies at 2/4 of
    // the upper half: 50 + 0.5 * 50 = 75. For (10, 5, 5) the half width is 2 * 5 = 10, which puts
    // the point on the right edge, x = 200.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f, 5.0f}, {100.0f, 50.0f, 5.0f}},
        {{10.0f, 5.0f, 5.0f}, {200.0f, 100.0f, 5.0f}},
        {{-10.0f, -5.0f, 5.0f}, {0.0f, 0.0f, 5.0f}},
        {{0.0f, 2.0f, 4.0f}, {100.0f, 75.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Vector3::Approximately(cam.WorldToScreenPoint(c.world), c.expected, 1e-3f))
            << c.world.x << ", " << c.world.y << ", " << c.world.z;
    }
    const Ray centre = cam.ScreenPointToRay({100.0f, 50.0f});
    EXPECT_TRUE(Vector3::Approximately(centre.direction, Vector3::Forward()));
    // The centre ray starts straight ahead of the camera at the default near distance of 0.3.
    EXPECT_TRUE(Vector3::Approximately(centre.origin, {0.0f, 0.0f, 0.3f}));
}

TEST_F(CameraTest, PitchedCameraLooksDownAndBehindPointsHaveNegativeDepth) {
    Camera& cam = MakeCamera({0.0f, 10.0f, 0.0f}, {47.0f, 0.0f, 0.0f});
    const Vector3 ahead = cam.GetTransform().Position() + cam.GetTransform().Forward() * 10.0f;
    EXPECT_LT(ahead.y, 10.0f) << "Euler (47, 0, 0) pitches the view down";
    // A point on the forward axis lands in the middle of the screen whatever the pitch: 540 / 2 =
    // 270 and 960 / 2 = 480.
    const Vector3 centre = cam.WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const Vector3 behind = cam.GetTransform().Position() - cam.GetTransform().Forward() * 3.0f;
    // The sign of z is how a caller tells a point behind the camera from one in front.
    EXPECT_NEAR(cam.WorldToScreenPoint(behind).z, -3.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectAndScreenSizeShapeThePixelRect) {
    Camera& cam = MakeCamera(Vector3::Zero(), Vector3::Zero());
    cam.SetRect({0.5f, 0.25f, 0.5f, 0.5f});
    // The rect is a fraction of the screen: x = 0.5 * 540 = 270, y = 0.25 * 960 = 240, width 270
    // and height 480.
    EXPECT_EQ(cam.PixelRect(), (Rect{270.0f, 240.0f, 270.0f, 480.0f}));
    EXPECT_EQ(cam.PixelWidth(), 270);
    EXPECT_FLOAT_EQ(cam.Aspect(), 270.0f / 480.0f);
    // Screen points count from the screen's corner and not the viewport's: 270 + 270 / 2 = 405.
    // With the screen doubled below, this becomes 540 + 540 / 2 = 810.
    EXPECT_NEAR(cam.WorldToScreenPoint({0.0f, 0.0f, 7.0f}).x, 405.0f, 1e-3f);
    screen.SetSize(1080, 1920);  // the window grew: projections follow at once
    EXPECT_NEAR(cam.WorldToScreenPoint({0.0f, 0.0f, 7.0f}).x, 810.0f, 1e-3f);
}

TEST_F(CameraTest, MatricesAgreeWithTheProjections) {
    Camera& cam = MakeCamera({1.0f, 2.0f, -6.0f}, {15.0f, 25.0f, 0.0f});
    // The right-hand matrix applies first: world to camera, then camera to clip space.
    const Matrix4x4 viewProjection = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
    for (const Vector3 world : {Vector3(0.0f, 0.0f, 3.0f), Vector3(2.0f, -1.0f, 8.0f)}) {
        const Vector3 ndc = viewProjection.MultiplyPoint(world);
        const Vector3 viewport = cam.WorldToViewportPoint(world);
        // Normalised device coordinates run from -1 to 1 and viewport coordinates from 0 to 1,
        // hence half plus a half.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // The clip planes land on the ends of the depth range.
    const Matrix4x4 p = cam.ProjectionMatrix();
    // The projection takes depth as positive z ahead of the camera and maps near to -1 and far to
    // 1. A matrix built for a view space that looks along -z would fail here.
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, cam.NearClipPlane()}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, cam.FarClipPlane()}).z, 1.0f, 1e-3f);
}

TEST_F(CameraTest, DefaultsAndCullingMask) {
    Camera& cam = MakeCamera(Vector3::Zero(), Vector3::Zero());
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(cam.NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cam.FarClipPlane(), 1000.0f);
    EXPECT_EQ(cam.ClearFlags(), ECameraClearFlags::Skybox);
    EXPECT_TRUE(cam.SeesLayer(0));
    EXPECT_TRUE(cam.SeesLayer(31));
    // Clears bit 8 and leaves the other layers visible.
    cam.SetCullingMask(~(1 << 8));
    EXPECT_FALSE(cam.SeesLayer(8));
    EXPECT_TRUE(cam.SeesLayer(9));
    // An index outside the mask counts as not seen; it must not reach a bit shift, where a
    // negative count is undefined.
    EXPECT_FALSE(cam.SeesLayer(-1));
}

TEST_F(CameraTest, BadSettingsThrowWithWhatToUse) {
    Camera& cam = MakeCamera(Vector3::Zero(), Vector3::Zero());
    // Returns the text of the exception, or a marker that contains none of the phrases searched
    // for, so a setter that accepts a bad value fails its check. Exceptions of other types pass
    // through and fail the test.
    const auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("(nothing thrown)");
    };
    // Both ends of the range are refused, 0 here and 180 below.
    EXPECT_NE(message([&] { cam.SetFieldOfView(0.0f); }).find("between 0 and 180"),
              std::string::npos);
    EXPECT_NE(message([&] { cam.SetFieldOfView(180.0f); }).find("field of view"),
              std::string::npos);
    EXPECT_NE(message([&] { cam.SetClipPlanes(1.0f, 0.5f); }).find("0 < near < far"),
              std::string::npos);
    // The message has to quote the object's name, so that the camera at fault can be found in a
    // scene with several.
    EXPECT_NE(message([&] { cam.SetClipPlanes(0.0f, 10.0f); }).find("\"Camera\""),
              std::string::npos);
    EXPECT_NE(message([&] {
                  cam.SetRect({0, 0, 0, 1});
              }).find("empty viewport"),
              std::string::npos);
    EXPECT_NE(message([&] { cam.SetOrthographicSize(-1.0f); }).find("positive"), std::string::npos);
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 60.0f) << "a refused value changes nothing";
}

TEST(CameraWithoutScreen, ProjectsForThePortraitDefaultAndWarnsOnce) {
    SceneRuntime runtime;
    runtime.CreateScene("Level");
    Camera& cam = runtime.CreateGameObject("Camera").AddComponent<Camera>();
    // Capture starts before the first projection, which is when the missing Screen is noticed.
    LogCapture log;
    EXPECT_NEAR(cam.WorldToScreenPoint({0.0f, 0.0f, 5.0f}).x, 270.0f, 1e-3f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0.0f, 0.0f, 5.0f}).y, 480.0f, 1e-3f);
    cam.ScreenPointToRay({10.0f, 10.0f});
    // Three projections have run by now, so a count of one shows that the warning is not repeated
    // on every call.
    EXPECT_EQ(log.Count(ELogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, "No Screen service"));
}

}  // namespace
}  // namespace engine
