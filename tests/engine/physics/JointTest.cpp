/*
 * Drives jointed bodies with torque or gravity and checks that each joint allows only the motion
 * it should. Most tests build an arm whose object origin is also its pivot, so the distance of
 * that origin from the world origin measures how far the joint has slipped. Angles are read back
 * from the final rotation and compared with the limits, with a few degrees of tolerance for the
 * solver. The last test covers setups that are refused, some by the setter and one only when the
 * world steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace engine::physics_test {
namespace {

// A 1 m arm along +X, pivoted at the world origin, without gravity; a steady torque turns it
// until a limit of its joint stops it.
class JointTest : public PhysicsFixture {
protected:
    // The capsule is centred half its height along X, so it reaches from the object's origin to x
    // = 1. The joints added later leave their anchor at its default and so pivot at that end.
    Rigidbody& Arm() {
        GameObject& o = Make("Arm", {0, 0, 0});
        auto& body = o.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetDirection(ECapsuleDirection::X);
        capsule.SetRadius(0.1f);
        capsule.SetHeight(1.0f);
        capsule.SetCenter({0.5f, 0, 0});
        return body;
    }
    void Twist(Rigidbody& body, Vector3 torque, float seconds) {
        // The torque is added anew before each step to keep it steady. The cast rounds down, so up
        // to one step less than the requested time may run.
        for (int i = 0; i < static_cast<int>(seconds / PhysicsWorld::FixedTimeStep); ++i) {
            body.AddTorque(torque);
            Steps(1);
        }
    }
};

// Signed angles, in degrees, of the arm's rotation about one world axis.
float AboutX(Quaternion q) {
    // A turn by a about X carries Up to (0, cos a, sin a), so atan2(z, y) gives a back; at 90
    // degrees Up becomes (0, 0, 1). The result is the plain angle only while the arm turns about
    // this axis alone.
    const Vector3 y = q * Vector3::Up();
    return std::atan2(y.z, y.y) * Mathf::Rad2Deg;
}
float AboutY(Quaternion q) {
    const Vector3 x = q * Vector3::Right();
    // A positive turn about Y carries Right towards -Z, to (cos a, 0, -sin a), hence the minus
    // sign.
    return std::atan2(-x.z, x.x) * Mathf::Rad2Deg;
}
float AboutZ(Quaternion q) {
    const Vector3 x = q * Vector3::Right();
    return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
}

TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxisWithinItsLimits) {
    for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign > 0 ? "turned forwards" : "turned backwards");
        Rigidbody& arm = Arm();
        auto& hinge = arm.GetGameObject().AddComponent<HingeJoint>();
        hinge.SetAxis(Vector3::Forward());
        hinge.SetUseLimits(true);
        hinge.SetLimits({-30.0f, 60.0f});
        // The sign flips the whole torque, so the same hinge is driven to 60 degrees in one pass
        // and to -30 in the other; unequal limits would expose swapped or mirrored ones.
        Twist(arm, Vector3{0.3f, 0.3f, 2.0f} * sign, 2.0f);  // off-axis torque is held
        const Quaternion q = arm.GetTransform().Rotation();
        EXPECT_NEAR(AboutZ(q), sign > 0 ? 60.0f : -30.0f, 3.0f);
        EXPECT_NEAR(AboutX(q), 0.0f, 1.0f);
        EXPECT_NEAR(AboutY(q), 0.0f, 1.0f);
        EXPECT_LT(arm.GetTransform().Position().Magnitude(), 0.01f) << "the pivot holds";
        EXPECT_TRUE(hinge.IsActiveInWorld());
        // The next pass builds its arm in the same place and would collide with this one.
        runtime.DestroyImmediate(arm.GetGameObject());
    }
}

TEST_F(JointTest, ACharacterJointKeepsTwistAndBothSwingsWithinTheirLimits) {
    struct Case {
        const char* Label;
        Vector3 Torque;
        std::function<float(Quaternion)> Angle;
        float Expected;
    };
    // Twist about the axis (X) within [-10, 50]; swing 1 about the swing axis (Y) within ±20;
    // swing 2 about the third axis (Z) within ±35.
    const Case cases[] = {
        {"twist up to the high limit", {2, 0, 0}, AboutX, 50.0f},
        {"twist down to the low limit", {-2, 0, 0}, AboutX, -10.0f},
        {"swing 1", {0, 2, 0}, AboutY, 20.0f},
        {"swing 1 the other way", {0, -2, 0}, AboutY, -20.0f},
        {"swing 2", {0, 0, 2}, AboutZ, 35.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Rigidbody& arm = Arm();
        auto& joint = arm.GetGameObject().AddComponent<CharacterJoint>();
        joint.SetAxis(Vector3::Right());
        joint.SetSwingAxis(Vector3::Up());
        joint.SetTwistLimits(-10.0f, 50.0f);
        joint.SetSwingLimits(20.0f, 35.0f);
        // The table holds directions with a handy size; the factor brings 2 down to a torque of
        // 0.4, applied for two seconds so that the arm reaches the limit and rests there.
        Twist(arm, c.Torque * 0.2f, 2.0f);
        EXPECT_NEAR(c.Angle(arm.GetTransform().Rotation()), c.Expected, 3.0f);
        EXPECT_LT(arm.GetTransform().Position().Magnitude(), 0.01f) << "the pivot holds";
        runtime.DestroyImmediate(arm.GetGameObject());
    }
}

TEST_F(JointTest, AFixedJointHoldsItsBodyWhereItWasBuilt) {
    Rigidbody& arm = Arm();
    arm.SetUseGravity(true);
    // The ball starts at x = 1.3, clear of the arm's end at x = 1, so only the joint can hold it
    // up, not contact.
    GameObject& tip = Make("Tip", {1.5f, 0, 0});
    auto& tipBody = tip.AddComponent<Rigidbody>();
    tip.AddComponent<SphereCollider>().SetRadius(0.2f);
    tip.AddComponent<FixedJoint>().SetConnectedBody(&arm);
    arm.GetGameObject().AddComponent<FixedJoint>();  // to the world
    Seconds(2.0f);
    // Bullet corrects joint errors a fifth per step, so a loaded joint sags by g·dt²/0.2 (2 cm).
    EXPECT_TRUE(Vector3::Approximately(tip.GetTransform().Position(), {1.5f, 0, 0}, 0.03f));
    EXPECT_LT(tipBody.Velocity().Magnitude(), 0.01f);
}

TEST_F(JointTest, AJointBetweenTwoBodiesKeepsThemTogether) {
    // A two-link pendulum falling from horizontal: the links stay joined at the elbow.
    Rigidbody& upper = Arm();
    upper.SetUseGravity(true);
    // With no connected body the hinge ties the upper link to the world.
    upper.GetGameObject().AddComponent<HingeJoint>().SetAxis(Vector3::Forward());
    GameObject& lower = Make("Lower", {1, 0, 0});
    auto& lowerBody = lower.AddComponent<Rigidbody>();
    auto& capsule = lower.AddComponent<CapsuleCollider>();
    capsule.SetDirection(ECapsuleDirection::X);
    capsule.SetCenter({0.5f, 0, 0});
    capsule.SetRadius(0.1f);
    capsule.SetHeight(1.0f);
    auto& elbow = lower.AddComponent<HingeJoint>();
    elbow.SetAxis(Vector3::Forward());
    elbow.SetConnectedBody(&upper);
    float lowest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, lowerBody.Position().y);
        // The elbow is the far end of the upper link and also the origin of the lower one.
        // Comparing the two after each step catches a separation that closes again later.
        const Vector3 elbowOnUpper = upper.GetTransform().TransformPoint({1, 0, 0});
        ASSERT_LT(Vector3::Distance(elbowOnUpper, lower.GetTransform().Position()), 0.05f)
            << "step " << i;
    }
    EXPECT_LT(lowest, -1.0f) << "it swung down";
}

TEST_F(JointTest, ABadJointSetupIsRefusedWithWhatToDo) {
    Rigidbody& arm = Arm();
    auto& hinge = arm.GetGameObject().AddComponent<HingeJoint>();
    EXPECT_THROW(hinge.SetLimits({10.0f, -10.0f}), std::invalid_argument);
    EXPECT_THROW(hinge.SetAxis(Vector3::Zero()), std::invalid_argument);
    // The setter accepts the arm's own body; the refusal is expected from the next step, when the
    // joint is put to use.
    hinge.SetConnectedBody(&arm);
    try {
        Steps(1);
        FAIL() << "a joint connected to its own body must be refused";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("connected to its own body"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::physics_test
