/*
 * Casts rays through a row of static boxes on different layers and checks which collider is
 * reported, and where. The fixture builds the row, and the tests vary the layer mask, the length,
 * the trigger setting and the starting point. Other cases cover rays that can hit nothing, a
 * collider moved without a physics step, and a body whose colliders are on different layers.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "engine/scene/Layers.h"

namespace engine::physics_test {
namespace {

// Along +Z from the origin of the rays (0, 0, -10): a box on "Ignore Raycast" at z = -5, a box on
// "Default" at z = 0, a thin trigger on "RopeRaycastPlane" at z = 2 (a cutting plane) and a box
// on "Ragdoll" at z = 5. Each box is 0.2 m thick along z.
class RaycastTest : public PhysicsFixture {
protected:
    // A ray from z = -10 meets the front face 0.1 m before a box's centre, so the distance is 10 +
    // z - 0.1: 4.9 for Ghost, 9.9 for Near, 11.9 for Plane and 14.9 for Far.
    RaycastTest() {
        StaticBox("Ghost", {0, 0, -5}, {2, 2, 0.2f}, Layers::IgnoreRaycast);
        StaticBox("Near", {0, 0, 0}, {2, 2, 0.2f}, Layers::Default);
        StaticBox("Plane", {0, 0, 2}, {8, 8, 0.2f}, Layers::RopeRaycastPlane).SetIsTrigger(true);
        StaticBox("Far", {0, 0, 5}, {2, 2, 0.2f}, Layers::Ragdoll);
    }

    static constexpr Vector3 Origin{0, 0, -10};
};

struct RayCase {
    const char* Label;
    int Mask;
    float MaxDistance;
    bool HitTriggers;
    const char* Expected;  // null: no hit
    float Distance;
};

TEST_F(RaycastTest, SeesOnlyTheMaskLayersAndStopsAtItsDistance) {
    const int plane = Layers::GetMask("RopeRaycastPlane");
    // The lengths 11.8 and 11.95 bracket the plane's face at 11.9, so the limit is tested closely
    // from both sides.
    const RayCase cases[] = {
        {"every layer", PhysicsWorld::AllLayers, 100.0f, true, "Ghost", 4.9f},
        {"default layers skip Ignore Raycast", PhysicsWorld::DefaultRaycastLayers, 100.0f, true,
         "Near", 9.9f},
        {"cutting plane only", plane, 100.0f, true, "Plane", 11.9f},
        {"cutting plane beyond the distance", plane, 11.8f, true, nullptr, 0.0f},
        {"cutting plane just within the distance", plane, 11.95f, true, "Plane", 11.9f},
        {"triggers skipped when asked", plane, 100.0f, false, nullptr, 0.0f},
        {"a layer behind the others", Layers::GetMask("Ragdoll"), 100.0f, true, "Far", 14.9f},
        {"a layer nothing is on", Layers::GetMask("Water"), 100.0f, true, nullptr, 0.0f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.Label);
        RaycastHit hit;
        // The direction has length 3 on purpose: distances must still come out in metres, 9.9 for
        // Near and not 3.3.
        const bool found =
            world.Raycast(Origin, {0, 0, 3}, c.MaxDistance, c.Mask, hit, c.HitTriggers);
        // Has to be an ASSERT, because a missing hit would leave a null collider to be
        // dereferenced below.
        ASSERT_EQ(found, c.Expected != nullptr);
        if (!found) {
            EXPECT_EQ(hit.Collider, nullptr);
            continue;
        }
        EXPECT_EQ(hit.Collider->GetGameObject().Name(), c.Expected);
        EXPECT_NEAR(hit.Distance, c.Distance, 1e-3f);
        EXPECT_TRUE(Vector3::Approximately(hit.Point, Origin + Vector3{0, 0, c.Distance}, 1e-3f));
        // The normal points back towards the ray's origin, out of the face that was hit.
        EXPECT_TRUE(Vector3::Approximately(hit.Normal, {0, 0, -1}, 1e-3f));
        EXPECT_EQ(hit.Rigidbody, nullptr);  // all static
    }
}

// Covers a zero direction, a zero length, a negative length, and a ray that points away from all
// the boxes.
TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(Origin, Vector3::Zero(), 100.0f, PhysicsWorld::AllLayers, hit));
    EXPECT_FALSE(world.Raycast(Origin, Vector3::Forward(), 0.0f, PhysicsWorld::AllLayers, hit));
    EXPECT_FALSE(world.Raycast(Origin, Vector3::Forward(), -1.0f, PhysicsWorld::AllLayers, hit));
    EXPECT_FALSE(world.Raycast(Origin, Vector3::Back(), 100.0f, PhysicsWorld::AllLayers, hit));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfIt) {
    RaycastHit hit;
    // The ray starts at the centre of Near, which must not be reported. The next face is Plane's
    // at 2 - 0.1 = 1.9, and as Plane is a trigger, this also shows that triggers count when the
    // last argument is left out.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, Vector3::Forward(), 100.0f, PhysicsWorld::AllLayers, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Plane");
    EXPECT_NEAR(hit.Distance, 1.9f, 1e-3f);
}

TEST_F(RaycastTest, SeesCollidersWhereCodeMovedThemWithoutAStep) {
    // The cutting plane follows the camera during the frame; the ray must see it there.
    GameObject& plane = *scene.FindRoot("Plane");
    // The front face moves to z = 2.9, which is 12.9 from the origin; a stale position would still
    // give 11.9.
    plane.GetTransform().SetPosition({0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Origin, Vector3::Forward(), 100.0f,
                              Layers::GetMask("RopeRaycastPlane"), hit));
    EXPECT_NEAR(hit.Distance, 12.9f, 1e-3f);
}

TEST_F(RaycastTest, JudgesEachColliderOfABodyByItsOwnLayer) {
    // A body on "Default" with a child collider on "Water" further along the ray.
    GameObject& hull = Make("Hull", {0, 5, 0});
    auto& body = hull.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    hull.AddComponent<BoxCollider>();  // 1 m cube around (0, 5, 0)
    GameObject& fin = Make("Fin", {0, 5, 2}, &hull);
    fin.SetLayer(Layers::Water);
    fin.AddComponent<SphereCollider>().SetRadius(0.5f);

    const Vector3 from{0, 5, -10};
    RaycastHit hit;
    // Hull lies nearer but is not in the mask, so the ray goes on to Fin, whose surface is at 10 +
    // 2 - 0.5 = 11.5. The body reported is the one on the parent, as Fin has none of its own.
    ASSERT_TRUE(world.Raycast(from, Vector3::Forward(), 100.0f, Layers::GetMask("Water"), hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Fin");
    EXPECT_EQ(hit.Rigidbody, &body);
    EXPECT_NEAR(hit.Distance, 11.5f, 1e-3f);

    // The other mask picks Hull on the same body, at 10 - 0.5 = 9.5.
    ASSERT_TRUE(world.Raycast(from, Vector3::Forward(), 100.0f, Layers::GetMask("Default"), hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Hull");
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::physics_test
