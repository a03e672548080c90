// Look-ups, stage requests, the event helpers and the numeric helpers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/world/CommonExtensions.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameExtensions.h"
#include "kit/ecs/World.h"

namespace game {
namespace {

using kit::ecs::Entity;

// Exercises the world look-ups, the stage request and the add and remove event helpers against
// small hand-built worlds, then the numeric helpers on plain values. The test framework builds a
// new fixture for each test, so the world starts empty and entities from one test cannot satisfy a
// look-up in another. Tests prepare entities through Get, which adds a component when it is
// absent, then call one helper and read the components it left behind. Since Get adds, absence is
// checked with Has.
class ExtensionsTest : public ::testing::Test {
protected:
    // Does not check whether the identifier is already in use, which lets a test create duplicates
    // on purpose.
    Entity WithUid(int value) {
        const Entity entity = world.NewEntity();
        entity.Get<UIdComponent>().Value = Uid(value);
        return entity;
    }

    kit::ecs::World world;
};

TEST_F(ExtensionsTest, GetEntityGivesTheFirstOfAKindOrNull) {
    // Has to run before the first camera is made, since it covers the empty world, where the
    // look-up gives a null entity instead of throwing.
    EXPECT_TRUE(EcsExtensions::GetEntity<CameraComponent>(world).IsNull());
    const Entity camera = world.NewEntity();
    camera.Get<CameraComponent>();
    world.NewEntity().Get<CameraComponent>();
    EXPECT_EQ(EcsExtensions::GetEntity<CameraComponent>(world), camera);
}

TEST_F(ExtensionsTest, GetEntityWithUidFindsTheFirstMatch) {
    WithUid(4);
    const Entity seven = WithUid(7);
    // The duplicate makes the result depend on order: with identifiers 4, 7, 7 the look-up must
    // return the second entity, not the third.
    WithUid(7);
    EXPECT_EQ(EcsExtensions::GetEntityWithUid(world, Uid(7)), seven);
    EXPECT_TRUE(EcsExtensions::GetEntityWithUid(world, Uid(5)).IsNull());
}

TEST_F(ExtensionsTest, SetStageRequestsOnTheStageEntityAndTheLastRequestWins) {
    // With no entity carrying GameStageComponent there is nowhere to put the request, and the call
    // throws instead of creating one. This must precede the creation of the stage entity.
    EXPECT_THROW(EcsExtensions::SetStage(world, EGameStage::Play), std::logic_error);
    const Entity stage = world.NewEntity();
    stage.Get<GameStageComponent>().Value = EGameStage::Start;
    EXPECT_EQ(EcsExtensions::GetGameStage(world), stage);

    EcsExtensions::SetStage(world, EGameStage::Pause);
    // No system runs between the two requests, so both land in the same ChangeStageComponent:
    // Pause is written first and Play overwrites it.
    EcsExtensions::SetStage(world, EGameStage::Play);

    ASSERT_TRUE(stage.Has<ChangeStageComponent>());
    EXPECT_EQ(stage.Get<ChangeStageComponent>().Value, EGameStage::Play);
    EXPECT_EQ(stage.Get<GameStageComponent>().Value, EGameStage::Start) << "only requested";
}

TEST_F(ExtensionsTest, GetAndFireAddsTheComponentAndItsAddEvent) {
    const Entity entity = WithUid(1);
    GameExtensions::GetAndFire<PrefabComponent>(entity).Value = "Cutter";
    EXPECT_EQ(entity.Get<PrefabComponent>().Value, "Cutter");
    EXPECT_TRUE(entity.Has<EventAddComponent<PrefabComponent>>());

    // Takes the event away as a handler would. Without this, the next Has would still see the
    // event of the first call and prove nothing.
    entity.Remove<EventAddComponent<PrefabComponent>>();
    GameExtensions::GetAndFire<PrefabComponent>(entity);
    EXPECT_TRUE(entity.Has<EventAddComponent<PrefabComponent>>()) << "raised again";
    EXPECT_EQ(entity.Get<PrefabComponent>().Value, "Cutter") << "the present value is kept";
}

TEST_F(ExtensionsTest, DelAndFireRemovesTheComponentAndRaisesItsRemoveEvent) {
    const Entity rope = WithUid(1);
    rope.Get<RopeComponent>();
    GameExtensions::DelAndFire<RopeComponent>(rope);
    EXPECT_FALSE(rope.Has<RopeComponent>());
    EXPECT_TRUE(rope.Has<EventRemoveComponent<RopeComponent>>());

    // Even the entity's last component: the event keeps the entity.
    const Entity lone = world.NewEntity();
    // The rope component is all this entity carries, and an entity without components does not
    // stay alive, so the event has to be there by the time the component is gone.
    lone.Get<RopeComponent>();
    GameExtensions::DelAndFire<RopeComponent>(lone);
    EXPECT_TRUE(world.IsAlive(lone));
    EXPECT_TRUE(lone.Has<EventRemoveComponent<RopeComponent>>());
}

TEST(CommonExtensionsTest, RemapMapsLinearly) {
    // The last row has a falling target range: 2 lies halfway between 1 and 3, so the result is 10
    // + 0.5 * (-20) = 0.
    const struct {
        float Value, From1, To1, From2, To2, Expected;
    } cases[] = {
        {5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
        {0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 20.0f},
        {15.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1.5f},  // not clamped
        {2.0f, 1.0f, 3.0f, 10.0f, -10.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CommonExtensions::Remap(c.Value, c.From1, c.To1, c.From2, c.To2),
                        c.Expected);
    }
    // The second argument is the upper end of a range starting at zero: 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(CommonExtensions::Remap01(3.0f, 4.0f), 0.75f);
}

TEST(CommonExtensionsTest, ShufflePermutesAndReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        // Rebuilt on each pass, so every draw starts from the same order and the set collects
        // results of single shuffles, not of a chain of them.
        std::vector<int> list{1, 2, 3};
        CommonExtensions::Shuffle(list);
        // Sorting works on a copy because the shuffled order itself is still needed for the set
        // below.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3})) << "a shuffle keeps every element";
        orders.insert(list);
    }
    // Missing one of the 6 orders in 600 fair draws has a probability below 1e-40.
    EXPECT_EQ(orders.size(), 6U);

    std::vector<int> empty;
    // Lists of zero and one element have nothing to swap; the empty one passes simply by not
    // throwing.
    CommonExtensions::Shuffle(empty);
    std::vector<int> one{9};
    CommonExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(CommonExtensionsTest, ShuffleRefusesListsItCannotDrawFor) {
    // The limit is inclusive: exactly MaxShuffleCount elements are accepted and one more is
    // refused. The elements are all equal because just the length matters here.
    std::vector<int> largest(CommonExtensions::MaxShuffleCount, 1);
    EXPECT_NO_THROW(CommonExtensions::Shuffle(largest));
    std::vector<int> tooLong(CommonExtensions::MaxShuffleCount + 1, 1);
    EXPECT_THROW(CommonExtensions::Shuffle(tooLong), std::invalid_argument);
}

}  // namespace
}  // namespace game
