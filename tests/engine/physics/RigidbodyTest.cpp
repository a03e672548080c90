/*
 * Builds small scenes, advances a PhysicsWorld by fixed steps, and compares the poses and
 * velocities seen through Transform and Rigidbody. Data goes both ways: a step writes simulated
 * motion to the transforms, and it also picks up transforms that code has moved since the last
 * one. Trigger callbacks are checked after DeliverEvents, apart from the stepping. The last two
 * tests rebuild a scene in a reset world and compare state hashes, so there even the last bit of a
 * float counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Layers.h"

namespace engine::physics_test {
namespace {

using RigidbodyTest = PhysicsFixture;

// Gravity's strength along negative y. A body released at rest has a y velocity of -kG * kDt after
// one step, which several tests use to show that no older speed was left.
constexpr float kG = 9.81f;
constexpr float kDt = PhysicsWorld::FixedTimeStep;

TEST_F(RigidbodyTest, BallFallsOntoAStaticFloorAndRestsOnIt) {
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a ball of radius 0.5
    // rests with its centre at 0.5. Other floors here are placed the same way.
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, 0.5f);
    Seconds(3.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(ball.Velocity().Magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 4});
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    GameObject& pusher = Make("Pusher", {-3, 0.5f, 0});
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>();
    Seconds(0.5f);  // the ball settles on the floor

    for (int i = 0; i < 100; ++i) {  // a tween moves the pusher by 4 cm a step
        pusher.GetTransform().Translate({0.04f, 0, 0});
        Steps(1);
        // Checked after each step: the body must reach the transform's new place within that same
        // step, without lagging behind.
        ASSERT_TRUE(Vector3::Approximately(kinematic.Position(), pusher.GetTransform().Position()));
    }
    const Vector3 end = pusher.GetTransform().Position();
    EXPECT_NEAR(end.x, 1.0f, 1e-4f);
    EXPECT_NEAR(end.y, 0.5f, 1e-6f) << "no gravity, no push back on a kinematic body";
    // The pusher covers 100 * 0.04 = 4 m, from -3 to 1. Half a unit box plus the ball's radius
    // makes 1 m between the centres at contact; 0.9 leaves some slack.
    EXPECT_GT(ball.GetTransform().Position().x, end.x + 0.9f) << "pushed ahead, not run through";
}

TEST_F(RigidbodyTest, MovePositionTakesAKinematicBodyThereDuringTheNextStep) {
    GameObject& lift = Make("Lift", {0, 0, 0});
    auto& body = lift.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.MovePosition({0, 2, 0});
    // MovePosition only sets a target; the transform stays where it is until a step runs.
    EXPECT_EQ(lift.GetTransform().Position(), Vector3::Zero());
    Steps(1);
    EXPECT_TRUE(Vector3::Approximately(lift.GetTransform().Position(), {0, 2, 0}));
    // The speed is the distance over one step, 2 / kDt, although the body was placed and not
    // driven by a force.
    EXPECT_NEAR(body.Velocity().y, 2.0f / kDt, 1e-2f) << "the move has a speed that pushes";
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxesAndClearingThemFreesAtOnce) {
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    ball.SetConstraints(ERigidbodyConstraints::FreezePositionY |
                        ERigidbodyConstraints::FreezeRotation);
    // The 3 m/s upwards and the torque below act on frozen axes and must have no effect, while 1
    // m/s along x for one second gives x = 1.
    ball.SetVelocity({1, 3, 0});
    ball.AddTorque({0, 0, 50}, EForceMode::Impulse);
    Seconds(1.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 1e-3f) << "free axes still move";
    EXPECT_TRUE(Quaternion::Approximately(ball.GetTransform().Rotation(), Quaternion::Identity()));

    ball.SetConstraints(ERigidbodyConstraints::None);
    Steps(1);
    // Exactly one step of gravity: neither the blocked 3 m/s nor a second of held-back falling was
    // stored up for the release.
    EXPECT_NEAR(ball.Velocity().y, -kG * kDt, 1e-4f) << "falls from the first step on";
    ball.AddTorque({0, 0, 1}, EForceMode::VelocityChange);
    Steps(1);
    EXPECT_GT(Quaternion::Angle(ball.GetTransform().Rotation(), Quaternion::Identity()), 0.5f);
}

TEST_F(RigidbodyTest, WithAutoSimulationOffNothingMovesActsOrReports) {
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    GameObject& rope = Make("Rope", {0, 8, 0});
    rope.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& spring = rope.AddComponent<SpringJoint>();
    spring.SetConnectedBody(&ball);
    spring.SetSpring(20.0f);  // pulls the ball up through the zone within a second
    // The zone spans y = 6.4 to 6.6 and the ball's top starts at 5.5, so it must rise 0.9 m before
    // the trigger can fire.
    BoxCollider& zone = StaticBox("Zone", {0, 6.5f, 0}, {2, 0.2f, 2});
    zone.SetIsTrigger(true);
    std::vector<std::string> entered;
    kit::rx::Disposable link =
        zone.OnTriggerEnter([&](Collider& c) { entered.push_back(c.GetGameObject().Name()); });
    Seconds(0.1f);
    const Vector3 position = ball.GetTransform().Position();
    const Vector3 velocity = ball.Velocity();
    const auto steps = world.StepCount();
    // Empties the queue, so that a count of 0 later speaks only for the time with simulation off.
    world.DeliverEvents();

    world.SetAutoSimulation(false);
    Seconds(2.0f);
    // Compared exactly, not approximately: Step calls must change nothing while auto simulation is
    // off, and the step count stays the same too.
    EXPECT_EQ(ball.GetTransform().Position(), position);
    EXPECT_EQ(ball.Velocity(), velocity);
    EXPECT_EQ(world.StepCount(), steps);
    EXPECT_EQ(world.PendingEventCount(), 0u);

    world.SetAutoSimulation(true);
    Seconds(2.0f);
    EXPECT_NE(ball.GetTransform().Position(), position);
    world.DeliverEvents();
    ASSERT_FALSE(entered.empty()) << "running again, the ball swings into the zone";
    EXPECT_EQ(entered.front(), "Ball");
}

TEST_F(RigidbodyTest, ADynamicBodyMovedByCodeJumpsThereAndKeepsItsVelocity) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    // Without gravity the expected place is simple: the jump to x = 10, then one step at 1 m/s,
    // gives 10 + kDt.
    ball.SetUseGravity(false);
    ball.SetVelocity({1, 0, 0});
    Steps(1);
    ball.GetTransform().SetPosition({10, 10, 0});
    Steps(1);
    EXPECT_TRUE(Vector3::Approximately(ball.GetTransform().Position(), {10.0f + kDt, 10, 0}));
    EXPECT_TRUE(Vector3::Approximately(ball.Velocity(), {1, 0, 0}));
}

TEST_F(RigidbodyTest, MassSpreadsOverTheBodysCollidersIncludingChildren) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // The body's only collider sits on a child, 1 m to the side: the centre of mass is there.
    GameObject& arm = Make("Arm", {0, 3, 0});
    auto& body = arm.AddComponent<Rigidbody>();
    GameObject& hand = Make("Hand", {1, 3, 0}, &arm);
    hand.AddComponent<SphereCollider>().SetRadius(0.25f);
    Steps(1);
    // The step updates the velocity first and moves with the new one, so the first fall is kG *
    // kDt * kDt, not half of that.
    EXPECT_TRUE(
        Vector3::Approximately(body.WorldCenterOfMass(), {1, 3 - kG * kDt * kDt, 0}, 1e-4f));

    Seconds(3.0f);  // lands on the hand's sphere and stays upright: no torque about the centre
    EXPECT_NEAR(hand.GetTransform().Position().y, 0.25f, 0.02f);
    // The arm has no collider of its own. Ending at the hand's height means that the body did not
    // tip over, as the two started level.
    EXPECT_NEAR(arm.GetTransform().Position().y, 0.25f, 0.02f);

    // A second, larger collider on the body's own object pulls the centre towards it.
    arm.AddComponent<SphereCollider>().SetRadius(0.5f);
    // The centre is read after a step with the new collider. With even density the shares would be
    // 0.5³ to 0.25³, or 8 to 1, putting the centre about 1/9 = 0.11 m from the arm, under the 0.2
    // allowed.
    Steps(1);
    EXPECT_LT(body.WorldCenterOfMass().x - arm.GetTransform().Position().x, 0.2f);
}

TEST_F(RigidbodyTest, CollidersWithoutABodyAreStaticAndCanBeSwitchedOff) {
    GameObject& shelf = Make("Shelf", {0, 0, 0});
    GameObject& board = Make("Board", {0, -0.5f, 0}, &shelf);
    auto& floor = board.AddComponent<BoxCollider>();
    floor.SetSize({4, 1, 4});
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    Seconds(2.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    // Neither the board nor its parent has a Rigidbody, so the collider belongs to no body.
    EXPECT_EQ(floor.AttachedRigidbody(), nullptr);

    floor.SetEnabled(false);
    // After resting for a while the ball may be asleep, and a sleeping body does not fall. Half a
    // second of free fall is about 1.2 m, enough to take it from 0.5 to below 0.
    ball.WakeUp();
    Seconds(0.5f);
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

TEST_F(RigidbodyTest, TheCollisionMatrixDecidesWhichLayersTouch) {
    struct Case {
        const char* Label;
        bool Ignore;
        bool Rests;
    };
    for (const Case c :
         {Case{"colliding layers", false, true}, Case{"ignored pair", true, false}}) {
        SCOPED_TRACE(c.Label);
        // Each case gets its own world, so the ignored pair does not carry over. It is declared
        // before the runtime and therefore outlives the objects registered with it.
        PhysicsWorld local;
        SceneRuntime r;
        r.SetService<PhysicsWorld>(&local);
        r.CreateScene("Matrix");
        local.IgnoreLayerCollision(Layers::Ragdoll, Layers::Water, c.Ignore);
        // Set with one order of layers and read with the other, since a pair has no direction.
        EXPECT_EQ(local.GetIgnoreLayerCollision(Layers::Water, Layers::Ragdoll), c.Ignore);
        GameObject& floor = r.CreateGameObject("Floor");
        floor.SetLayer(Layers::Water);
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({4, 1, 4});
        GameObject& limb = r.CreateGameObject("Limb");
        limb.SetLayer(Layers::Ragdoll);
        limb.GetTransform().SetPosition({0, 1, 0});
        limb.AddComponent<Rigidbody>();
        limb.AddComponent<SphereCollider>().SetRadius(0.5f);
        for (int i = 0; i < 100; ++i) {
            local.Step(kDt);
        }
        // A ball held by the floor stays near 0.5; one that ignores it is far below 0.4 by now.
        EXPECT_EQ(limb.GetTransform().Position().y > 0.4f, c.Rests);
    }
    EXPECT_THROW(world.IgnoreLayerCollision(0, 32), std::out_of_range);
}

TEST_F(RigidbodyTest, SwitchingKinematicOnHoldsTheBodyAndOffStartsItAtRest) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0});
    Seconds(0.5f);
    ball.SetIsKinematic(true);
    const Vector3 held = ball.GetTransform().Position();
    Seconds(0.5f);
    EXPECT_EQ(ball.GetTransform().Position(), held);
    ball.SetIsKinematic(false);
    Steps(1);
    // Half a second of falling had built up about 4.9 m/s. One step's worth of gravity shows that
    // this speed was dropped, not resumed.
    EXPECT_NEAR(ball.Velocity().y, -kG * kDt, 1e-4f);
}

TEST_F(RigidbodyTest, BadSettingsThrowWithWhatToDo) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    EXPECT_THROW(ball.SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(ball.SetDrag(-1.0f), std::invalid_argument);
    auto& box = ball.GetGameObject().AddComponent<BoxCollider>();
    EXPECT_THROW(box.SetSize({1, -1, 1}), std::invalid_argument);
    // A refused size leaves the old one in place, here the default unit cube.
    EXPECT_EQ(box.Size(), Vector3::One());
}

TEST(PhysicsWorldLifetime, ScenesWithoutAWorldStandStillAndAWorldMayGoFirst) {
    SceneRuntime runtime;
    runtime.CreateScene("Plain");
    GameObject& loose = runtime.CreateGameObject("Loose");
    auto& unsimulated = loose.AddComponent<Rigidbody>();
    EXPECT_FALSE(unsimulated.IsSimulated());
    EXPECT_EQ(unsimulated.Velocity(), Vector3::Zero());

    auto world = std::make_unique<PhysicsWorld>();
    runtime.SetService<PhysicsWorld>(world.get());
    GameObject& ball = runtime.CreateGameObject("Ball");
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    world->Step(kDt);
    EXPECT_TRUE(body.IsSimulated());
    world.reset();  // the world goes before the scene: its components are let go
    // The runtime holds a plain pointer to the service, so it is cleared once the world is gone.
    runtime.SetService<PhysicsWorld>(nullptr);
    EXPECT_FALSE(body.IsSimulated());
    // Switching the object off and on runs its components through both changes with no world
    // present; the test passes if this neither throws nor crashes.
    ball.SetActive(false);
    ball.SetActive(true);
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

using PhysicsResetTest = PhysicsFixture;

// A scene built again into a world made anew moves bit for bit as the first build did, and the
// hash tells states apart by every bit of the poses and velocities.
TEST_F(PhysicsResetTest, AResetWorldReplaysAFreshSceneBitForBit) {
    // Builds the same scene in the same order on each call and records one hash per step, so two
    // runs can be compared step by step and not only at the end.
    const auto play = [this] {
        Scene& s = runtime.CreateScene("Balls");
        (void)s;
        StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        Ball("A", {0.0f, 2.0f, 0.0f});
        // B starts above A but off its axis, so the two can meet at an angle and the replay covers
        // more than a straight drop.
        Ball("B", {0.3f, 3.2f, 0.1f});
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            hashes.push_back(world.StateHash());
        }
        return hashes;
    };
    const std::vector<std::uint64_t> first = play();
    // Guards the comparison below: a hash that never changed would make any two runs look equal.
    EXPECT_NE(first.front(), first.back());
    EXPECT_THROW(world.Reset(), std::logic_error);  // bodies are still registered
    for (Scene* loaded : runtime.Scenes()) {
        runtime.UnloadSceneImmediate(*loaded);
    }
    // Reset is accepted only now that unloading the scenes has removed their bodies; the same call
    // threw above.
    world.Reset();
    EXPECT_EQ(world.StepCount(), 0u);
    EXPECT_EQ(play(), first);
}

TEST_F(PhysicsResetTest, TheHashSeesAVelocityChangeInItsLastBit) {
    Rigidbody& ball = Ball("A", {0.0f, 2.0f, 0.0f});
    // The steps give the ball a downward speed, so that v.y is not zero and can be moved by one
    // float towards it.
    Steps(3);
    const std::uint64_t before = world.StateHash();
    // Taking the hash must not alter the state, or the comparison at the end would prove nothing.
    EXPECT_EQ(world.StateHash(), before);
    const Vector3 v = ball.Velocity();
    ball.SetVelocity({v.x, std::nextafter(v.y, 0.0f), v.z});
    EXPECT_NE(world.StateHash(), before);
}

}  // namespace
}  // namespace engine::physics_test
