#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/SpringJoint.h"

namespace engine::physics_test {
namespace {

constexpr float kG = 9.81f;

// A ball hanging from a rope, built the way levels build ropes: the rope's own object carries a
// kinematic body and the spring, whose connected body is the ball.
class SpringJointTest : public PhysicsFixture {
protected:
    SpringJoint& HangFromRope(Rigidbody& ball, Vector3 ropeEnd, float spring, float damper,
                              float maxDistance) {
        rope = &Make("Rope", ropeEnd);
        rope->AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& joint = rope->AddComponent<SpringJoint>();
        joint.SetConnectedBody(&ball);
        joint.SetConnectedAnchor({0, 0, 0});
        joint.SetSpring(spring);
        joint.SetDamper(damper);
        joint.SetMaxDistance(maxDistance);
        return joint;
    }

    GameObject* rope = nullptr;
};

TEST_F(SpringJointTest, ABodySettlesWhereSpringTimesStretchEqualsItsWeight) {
    struct Case {
        float Mass;
        float Spring;
        float MaxDistance;
        bool WorldEnd;  // the joint on the ball itself, fixed to a world point
    };
    const Case cases[] = {
        {1.0f, 50.0f, 0.0f, false},
        {2.0f, 100.0f, 1.0f, false},
        {0.5f, 2000.0f, 0.5f, false},  // stiff spring, light body
        {3.0f, 80.0f, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mass " << c.Mass << ", spring " << c.Spring
                                          << (c.WorldEnd ? ", world end" : ", rope end"));
        Rigidbody& ball = Ball("Ball", {0, 4, 0}, 0.2f, c.Mass);
        const float damper = std::sqrt(c.Spring * c.Mass);  // half of critical damping
        if (c.WorldEnd) {
            auto& joint = ball.GetGameObject().AddComponent<SpringJoint>();
            joint.SetConnectedAnchor({0, 5, 0});
            joint.SetSpring(c.Spring);
            joint.SetDamper(damper);
            joint.SetMaxDistance(c.MaxDistance);
        } else {
            HangFromRope(ball, {0, 5, 0}, c.Spring, damper, c.MaxDistance);
        }
        Seconds(10.0f);
        const float stretch = c.Mass * kG / c.Spring;
        EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f - c.MaxDistance - stretch, 1e-3f);
        EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-5f);
        EXPECT_LT(ball.Velocity().Magnitude(), 1e-3f);
        runtime.DestroyImmediate(ball.GetGameObject());
        if (rope != nullptr) {
            runtime.DestroyImmediate(*rope);
            rope = nullptr;
        }
    }
}

TEST_F(SpringJointTest, NoPullOnceTheJointsObjectIsInactiveAndPullAgainOnceActive) {
    Rigidbody& ball = Ball("Ball", {0, 4, 0}, 0.2f, 1.0f);
    HangFromRope(ball, {0, 5, 0}, 50.0f, 7.0f, 1.0f);
    Seconds(10.0f);  // settled; the ball may be asleep by now
    const float rest = ball.GetTransform().Position().y;

    rope->SetActive(false);  // the cut
    const int steps = 25;
    Steps(steps);
    const float h = PhysicsWorld::FixedTimeStep;
    EXPECT_NEAR(ball.Velocity().y, -kG * h * steps, 1e-3f) << "falls freely";
    // Each step adds g·h to the speed, then moves by the new speed.
    EXPECT_NEAR(ball.GetTransform().Position().y, rest - kG * h * h * steps * (steps + 1) / 2,
                1e-3f);

    rope->SetActive(true);
    Seconds(10.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, rest, 1e-3f);
}

TEST_F(SpringJointTest, TheSpringIsSlackBetweenItsDistancesAndPullsBeyondThem) {
    Rigidbody& ball = Ball("Ball", {0, 3.5f, 0}, 0.2f, 1.0f);
    ball.SetUseGravity(false);
    SpringJoint& joint = HangFromRope(ball, {0, 5, 0}, 100.0f, 0.0f, 2.0f);
    joint.SetMinDistance(1.0f);
    Seconds(1.0f);
    EXPECT_EQ(ball.Velocity(), Vector3::Zero()) << "1.5 m lies within [1, 2]";

    ball.GetTransform().SetPosition({0, 2.0f, 0});  // 3 m: 1 m beyond the maximum
    Steps(1);
    EXPECT_GT(ball.Velocity().y, 0.5f * 100.0f * PhysicsWorld::FixedTimeStep);
    ball.SetVelocity(Vector3::Zero());
    ball.GetTransform().SetPosition({0, 4.5f, 0});  // 0.5 m: pushed out to the minimum
    Steps(1);
    EXPECT_LT(ball.Velocity().y, 0.0f);
}

TEST_F(SpringJointTest, AnchorsAreUsedExactlyAsSet) {
    // The band sits 0.5 m to the side of the body's origin, straight below the rope's end: only
    // an anchor taken as set keeps the body from swinging sideways.
    Rigidbody& plank = Ball("Plank", {2, 3, 0}, 0.2f, 1.0f);
    plank.SetConstraints(ERigidbodyConstraints::FreezeRotation);
    SpringJoint& joint = HangFromRope(plank, {2.5f, 5, 0}, 200.0f, 30.0f, 1.0f);
    joint.SetConnectedAnchor({0.5f, 0, 0});
    Seconds(10.0f);
    const Vector3 band = plank.GetTransform().TransformPoint({0.5f, 0, 0});
    EXPECT_NEAR(band.x, 2.5f, 1e-3f) << "the band hangs straight below the rope's end";
    EXPECT_NEAR(band.y, 5.0f - 1.0f - kG / 200.0f, 1e-3f);
}

TEST_F(SpringJointTest, NegativeSettingsAreRefused) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    SpringJoint& joint = HangFromRope(ball, {0, 1, 0}, 10.0f, 0.2f, 0.0f);
    EXPECT_THROW(joint.SetSpring(-1.0f), std::invalid_argument);
    EXPECT_THROW(joint.SetDamper(-1.0f), std::invalid_argument);
    EXPECT_THROW(joint.SetMaxDistance(-0.1f), std::invalid_argument);
    EXPECT_FLOAT_EQ(joint.Spring(), 10.0f);
}

}  // namespace
}  // namespace engine::physics_test
