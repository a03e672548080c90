// The level helpers: random and circle points, the strict inside test, and the area marker.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneRuntime.h"
#include "game/gameplay/LevelUtils.h"
#include "game/gameplay/QuadArea.h"

namespace game {
namespace {

using engine::Vector3;

// Checks the level helpers by plain calls, without a running level. The points are laid out on the
// ground plane, x and z, and the helpers treat y differently: random positions set it to 0, circle
// points keep the centre's, and the inside test ignores it. The area marker is the only part that
// needs a scene, as it reads its corners from two transforms.
TEST(LevelUtilsTest, RandomPositionsLieInTheRectangleOnTheGround) {
    // A fixed seed, so a failing point comes up again on the next run.
    std::mt19937 random(7);
    // Here a has the larger x and b the larger z, so neither corner is the minimum of both axes;
    // the heights 9 and 3 must not reach the result.
    const Vector3 a{4.0f, 9.0f, -2.0f};
    const Vector3 b{-1.0f, 3.0f, 5.0f};  // corners in either order
    for (int i = 0; i < 1000; ++i) {
        const Vector3 p = LevelUtils::CalculateRandomPosition(a, b, random);
        ASSERT_GE(p.x, -1.0f);
        ASSERT_LE(p.x, 4.0f);
        ASSERT_GE(p.z, -2.0f);
        ASSERT_LE(p.z, 5.0f);
        ASSERT_EQ(p.y, 0.0f);
    }
    // Called without a generator; both ranges have no width, so the result is the same whatever is
    // drawn.
    const Vector3 p = LevelUtils::CalculateRandomPosition({1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(p, (Vector3{1.0f, 0.0f, 1.0f})) << "a rectangle of no size";
}

TEST(LevelUtilsTest, CirclePointsLieOnTheHorizontalCircle) {
    const Vector3 center{1.0f, 2.0f, 3.0f};
    // Angle 0 points along x: 1 + 2 = 3. The angle is in radians, and a quarter turn below points
    // along z: 3 + 2 = 5.
    EXPECT_TRUE(Vector3::Approximately(LevelUtils::RandomPositionFromCircleArea(center, 2.0f, 0.0f),
                                       {3.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(Vector3::Approximately(
        LevelUtils::RandomPositionFromCircleArea(center, 2.0f, engine::Mathf::PI / 2.0f),
        {1.0f, 2.0f, 5.0f}));
}

TEST(LevelUtilsTest, APointIsValidOnlyStrictlyInsideTheArea) {
    const Vector3 pos1{0.0f, 0.0f, 10.0f};  // smaller x, larger z
    const Vector3 pos2{10.0f, 0.0f, 0.0f};
    EXPECT_TRUE(LevelUtils::ValidatePoint({5.0f, 99.0f, 5.0f}, pos1, pos2)) << "y is not looked at";
    // This and the next three put the point on one edge each, with the other coordinate well
    // inside, so a single non-strict comparison would fail.
    EXPECT_FALSE(LevelUtils::ValidatePoint({0.0f, 0.0f, 5.0f}, pos1, pos2));
    EXPECT_FALSE(LevelUtils::ValidatePoint({10.0f, 0.0f, 5.0f}, pos1, pos2));
    EXPECT_FALSE(LevelUtils::ValidatePoint({5.0f, 0.0f, 10.0f}, pos1, pos2));
    EXPECT_FALSE(LevelUtils::ValidatePoint({5.0f, 0.0f, 0.0f}, pos1, pos2));
}

TEST(LevelUtilsTest, TheAreaMarkerDescribesItsBoxFromItsCorners) {
    engine::SceneRuntime runtime;
    runtime.SetActiveScene(runtime.CreateScene("Level"));
    QuadArea& area = runtime.CreateGameObject("Area").AddComponent<QuadArea>();
    // Holds for a marker just added, whose corners are not set yet; callers have to expect an
    // empty result.
    EXPECT_FALSE(area.GizmoBox().has_value()) << "nothing without its corners";

    engine::GameObject& first = runtime.CreateGameObject("A");
    first.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    engine::GameObject& second = runtime.CreateGameObject("B");
    second.GetTransform().SetPosition({6.0f, 3.0f, 0.0f});
    area.point1 = &first.GetTransform();
    area.point2 = &second.GetTransform();

    const auto box = area.GizmoBox();
    ASSERT_TRUE(box.has_value());
    // The midpoint of the corners on all three axes: (0 + 6) / 2, (0 + 3) / 2 and (4 + 0) / 2.
    EXPECT_EQ(box->Center, (Vector3{3.0f, 1.5f, 2.0f}));
    // Width and depth are the distances between the corners, 6 and 4. The height is 1 even though
    // the corners are 3 apart in y.
    EXPECT_EQ(box->Size, (Vector3{6.0f, 1.0f, 4.0f}));
}

}  // namespace
}  // namespace game
