#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/scene/Layers.h"

namespace engine::physics_test {

namespace {

// A 2 m trigger box at the origin and a ball without gravity that flies through it along +x
// at 5 m/s, entering after about 0.3 s and leaving after about 0.9 s.
class TriggerTest : public PhysicsFixture {
protected:
    TriggerTest()
        : trigger(StaticBox("Tower", {0, 0, 0}, {2, 2, 2})), ball(Ball("Limb", {-2, 0, 0}, 0.25f)) {
        trigger.SetIsTrigger(true);
        ball.SetUseGravity(false);
        ball.SetVelocity({5, 0, 0});
    }

    kit::rx::Disposable Record(std::vector<std::string>& into) {
        return trigger.OnTriggerEnter(
            [&into](Collider& other) { into.push_back(other.GetGameObject().Name()); });
    }
    // Steps until the ball is inside the trigger (the trigger sees poses after each step).
    void StepInside() {
        while (ball.GetTransform().Position().x < -0.5f) {
            Steps(1);
        }
    }

    BoxCollider& trigger;
    Rigidbody& ball;
};

TEST_F(TriggerTest, EachEntryIsReportedOnceAndOnlyWhenDelivered) {
    std::vector<std::string> entered;
    kit::rx::Disposable link = Record(entered);
    StepInside();
    EXPECT_TRUE(entered.empty()) << "nothing is called from inside a step";
    EXPECT_EQ(world.PendingEventCount(), 1u);
    world.DeliverEvents();
    EXPECT_EQ(entered, std::vector<std::string>{"Limb"});

    Steps(5);  // still inside
    world.DeliverEvents();
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_NEAR(ball.Velocity().x, 5.0f, 1e-4f) << "a trigger pushes nothing";
}

TEST_F(TriggerTest, ReentryAfterLeavingIsReportedAgain) {
    std::vector<std::string> entered;
    kit::rx::Disposable link = Record(entered);
    Seconds(1.2f);  // through and out
    world.DeliverEvents();
    ASSERT_EQ(entered.size(), 1u);
    ASSERT_GT(ball.GetTransform().Position().x, 1.5f);

    ball.GetTransform().SetPosition({0, 0, 0});  // code puts it back inside
    Steps(1);
    world.DeliverEvents();
    EXPECT_EQ(entered.size(), 2u);
}

TEST_F(TriggerTest, DisposedSubscriptionsGetNothing) {
    std::vector<std::string> kept;
    std::vector<std::string> disposed;
    std::vector<std::string> dropped;
    kit::rx::Disposable keep = Record(kept);
    kit::rx::Disposable dispose = Record(disposed);
    dispose.Dispose();
    { kit::rx::Disposable scoped = Record(dropped); }  // the handle dies at once
    EXPECT_EQ(trigger.TriggerEnterSubscriberCount(), 1u);

    StepInside();
    world.DeliverEvents();
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(disposed.empty());
    EXPECT_TRUE(dropped.empty());
}

TEST_F(TriggerTest, ASwitchedOffTriggerReportsNothingMore) {
    std::vector<std::string> entered;
    kit::rx::Disposable link = Record(entered);
    StepInside();
    trigger.SetEnabled(false);  // as the level end does to the tower it landed on
    world.DeliverEvents();
    Steps(5);
    world.DeliverEvents();
    EXPECT_TRUE(entered.empty());
}

TEST_F(TriggerTest, ReportsTheColliderThatEnteredEvenOnAChildOfTheBody) {
    // A second body whose collider sits on a child object ("Hand" under "Arm").
    GameObject& arm = Make("Arm", {0, -3, 0});
    auto& armBody = arm.AddComponent<Rigidbody>();
    armBody.SetUseGravity(false);
    GameObject& hand = Make("Hand", {0, -2.5f, 0}, &arm);
    hand.AddComponent<SphereCollider>().SetRadius(0.2f);
    armBody.SetVelocity({0, 5, 0});

    std::vector<std::string> entered;
    kit::rx::Disposable link = Record(entered);
    Seconds(0.3f);
    world.DeliverEvents();
    EXPECT_EQ(entered, (std::vector<std::string>{"Limb", "Hand"}));
}

TEST_F(TriggerTest, NoEntryWithoutABodyOrBetweenLayersThatDoNotCollide) {
    std::vector<std::string> entered;
    kit::rx::Disposable link = Record(entered);
    StaticBox("Pillar", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});  // static in a static trigger
    ball.GetGameObject().SetLayer(Layers::Water);
    world.IgnoreLayerCollision(Layers::Default, Layers::Water);
    Seconds(0.5f);
    world.DeliverEvents();
    EXPECT_TRUE(entered.empty());

    world.IgnoreLayerCollision(Layers::Default, Layers::Water, false);
    Steps(1);
    world.DeliverEvents();
    EXPECT_EQ(entered, std::vector<std::string>{"Limb"});
}

TEST_F(TriggerTest, AHandlerMayEndItsOwnLinkAndDestroyWhatEntered) {
    std::optional<kit::rx::Disposable> link;
    int calls = 0;
    link = trigger.OnTriggerEnter([&](Collider& other) {
        ++calls;
        link->Dispose();
        runtime.DestroyImmediate(other.GetGameObject());
    });
    StepInside();
    world.DeliverEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trigger.TriggerEnterSubscriberCount(), 0u);
    Steps(2);  // the destroyed body is gone from the world
    EXPECT_EQ(world.BodyCount(), 0u);
}

}  // namespace
}  // namespace engine::physics_test
