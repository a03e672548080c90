/*
 * Advances an Animator by hand and measures how far its bones have turned from their start pose
 * towards their targets. The fixture builds a figure with an arm and a leg and leaves the animator
 * off, so a test switches it on to start the blend and then calls Advance with the elapsed
 * seconds.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        arm.GetTransform().SetLocalPosition({0.3f, 0.0f, 0.0f});
        animator.SetEnabled(false);  // off during play, as a figure's animator is
        animator.SetDuration(1.0f);
        animator.AddBone(arm.GetTransform(), {0.0f, 0.0f, 150.0f});
        animator.AddBone(leg.GetTransform(), {-40.0f, 0.0f, 0.0f});
    }
    float ArmAngleToPose() const {
        // Degrees still missing to the arm's target: 150 at the start, 0 once the pose is reached.
        return Quaternion::Angle(arm.GetTransform().LocalRotation(),
                                 Quaternion::Euler(0.0f, 0.0f, 150.0f));
    }

    // Members are initialised in declaration order, and each one here needs those above it: the
    // scene needs the runtime, the bones need the figure as parent.
    SceneRuntime runtime;
    Scene& scene = runtime.CreateScene("Level");
    GameObject& figure = runtime.CreateGameObject("Figure");
    GameObject& arm = runtime.CreateGameObject("Arm", &figure.GetTransform());
    GameObject& leg = runtime.CreateGameObject("Leg", &figure.GetTransform());
    Animator& animator = figure.AddComponent<Animator>();
};

TEST_F(AnimatorTest, DoesNothingUntilSwitchedOn) {
    animator.Advance(5.0f);
    EXPECT_EQ(arm.GetTransform().LocalRotation(), Quaternion::Identity());
}

TEST_F(AnimatorTest, TurnsBonesToThePoseOverItsDurationThenHoldsIt) {
    animator.SetEnabled(true);
    animator.Advance(0.25f);
    const float early = ArmAngleToPose();
    animator.Advance(0.25f);
    const float half = ArmAngleToPose();
    EXPECT_LT(early, 150.0f);
    EXPECT_LT(half, early);
    EXPECT_NEAR(half, 75.0f, 0.5f) << "halfway in time is halfway in angle (smooth, symmetric)";
    // Brings the total to 1.1 s, past the duration of 1 s, so the blend has to stop at the target
    // and not overshoot.
    animator.Advance(0.6f);
    EXPECT_TRUE(animator.IsPoseReached());
    EXPECT_LT(ArmAngleToPose(), 0.01f);
    EXPECT_TRUE(Quaternion::Approximately(leg.GetTransform().LocalRotation(),
                                          Quaternion::Euler(-40.0f, 0.0f, 0.0f)));
    // Something (physics) knocks the arm: the held pose puts it back on the next frame.
    arm.GetTransform().SetLocalRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f));
    animator.Advance(1.0f / 60.0f);
    EXPECT_LT(ArmAngleToPose(), 0.01f);
    EXPECT_EQ(arm.GetTransform().LocalPosition(), Vector3(0.3f, 0.0f, 0.0f))
        << "positions untouched";
}

TEST_F(AnimatorTest, SwitchingOnAgainPlaysFromTheCurrentPose) {
    animator.SetEnabled(true);
    animator.Advance(2.0f);
    // The start pose must be read when the animator is switched on. A start kept from the first
    // run would be 0 degrees and leave 75 to go at half time, not 80.
    arm.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, -10.0f));
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    animator.Advance(0.5f);
    EXPECT_NEAR(ArmAngleToPose(), 80.0f, 0.5f);  // halfway from -10 to 150 degrees
}

TEST_F(AnimatorTest, MovesBonesThatAskForItAndSkipsDestroyedOnes) {
    // This is a copy, so the edits take effect only through SetBones.
    std::vector<BoneTarget> bones = animator.Bones();
    bones[0].setPosition = true;
    bones[0].localPosition = {0.3f, 1.0f, 0.0f};
    animator.SetBones(bones);
    // The bone list still has an entry for the leg, and Advance must pass over it while it goes on
    // moving the arm.
    runtime.DestroyImmediate(leg);
    animator.SetEnabled(true);
    animator.Advance(0.5f);
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 0.5f, 1e-4f);
    animator.Advance(0.5f);
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ZeroDurationSnapsAndNegativeIsRefused) {
    animator.SetDuration(0.0f);
    animator.SetEnabled(true);
    // No time passes and the duration is zero, so progress cannot be worked out as elapsed /
    // duration; the blend has to count as finished at once.
    animator.Advance(0.0f);
    EXPECT_LT(ArmAngleToPose(), 0.01f);
    EXPECT_THROW(animator.SetDuration(-1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
