// The position sync, the clean-ups and the availability callback, over views in a live scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "game/world/CleanUpSystem.h"
#include "game/world/Components.h"
#include "game/world/DelayCleanUpSystem.h"
#include "game/world/ElapsedTimeService.h"
#include "game/world/ElapsedTimeSystem.h"
#include "game/world/GameExtensions.h"
#include "game/world/IsAvailableSetViewSystem.h"
#include "game/world/LinkOnlyView.h"
#include "game/world/PositionRotationTranslateSystem.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"

namespace game {
namespace {

using kit::ecs::Entity;

// Runs single systems over views in a real scene, without the level bootstrap. A test puts its
// systems into the group, links entities to views, plays frames and then looks at the transforms,
// at which entities are alive or at the recorded callbacks. The order given to Start matters where
// one system uses what another has just written. The clock belongs to the fixture, so time passes
// only through Frame.
class ViewSystemsTest : public ::testing::Test {
protected:
    ViewSystemsTest() { runtime.SetActiveScene(runtime.CreateScene("Level_1")); }

    LinkOnlyView& NewView(const char* name) {
        return runtime.CreateGameObject(name).AddComponent<LinkOnlyView>();
    }
    // The view has to be in the scene already; LinkView ties it to the new entity.
    Entity Linked(LinkOnlyView& view) {
        const Entity entity = world.NewEntity();
        GameExtensions::LinkView(entity, view);
        return entity;
    }
    // The systems are added in the order given and initialized together once the group is
    // complete. They are passed by pointer and owned by the test, so they must live as long as
    // frames are played.
    void Start(std::vector<kit::ecs::IEcsSystem*> systems) {
        for (kit::ecs::IEcsSystem* system : systems) {
            group.Add(*system);
        }
        group.Init();
    }
    // The clock moves before the systems run, so they read the time of this frame. Objects marked
    // for destruction go after the run, which is why a test sees them gone once Frame returns.
    void Frame(float dt = 0.1f) {
        clock.DeltaTime = dt;
        clock.RealtimeSinceStartup += dt;
        group.Run();
        runtime.FlushDestroyed();
    }

    engine::SceneRuntime runtime;
    engine::FrameClock clock;
    kit::ecs::World world;
    // Built from the world, so it has to stay declared after it.
    kit::ecs::SystemGroup group{world};
};

TEST_F(ViewSystemsTest, PositionSyncMovesLinkedViewsUnlessATweenOwnsThem) {
    PositionRotationTranslateSystem sync;
    Start({&sync});
    LinkOnlyView& moved = NewView("Moved");
    LinkOnlyView& tweened = NewView("Tweened");
    LinkOnlyView& unplaced = NewView("Unplaced");
    const Entity a = Linked(moved);
    a.Get<PositionComponent>().Value = {1.0f, 2.0f, 3.0f};
    a.Get<RotationComponent>().Value = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Entity b = Linked(tweened);
    b.Get<PositionComponent>().Value = {7.0f, 7.0f, 7.0f};
    // Get adds the component when the entity lacks it, so this line alone marks the entity as
    // being in a tween.
    b.Get<InTweenComponent>();
    // Differs from the entity's position (7, 7, 7), so a sync that ignored the tween would show.
    tweened.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Linked(unplaced);  // no position or rotation: never moved
    unplaced.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    const Entity unlinked = world.NewEntity();
    unlinked.Get<PositionComponent>();
    // Here the component is present but holds no view, which is a different case from having no
    // LinkComponent.
    unlinked.Get<LinkComponent>();  // linked to nothing: skipped

    Frame();

    EXPECT_EQ(moved.GetTransform().Position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(engine::Quaternion::Approximately(moved.GetTransform().Rotation(),
                                                  engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(tweened.GetTransform().Position(), (engine::Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(unplaced.GetTransform().Position(), (engine::Vector3{0.0f, 4.0f, 0.0f}));
}

TEST_F(ViewSystemsTest, CleanUpDestroysTheViewAndTheEntity) {
    CleanUpSystem cleanUp;
    Start({&cleanUp});
    LinkOnlyView& view = NewView("Doomed");
    // Taken before the frame, because the view reference dangles once its object is destroyed,
    // whereas this handle then reads null.
    const engine::Ref<engine::GameObject> object(&view.GetGameObject());
    const Entity doomed = Linked(view);
    doomed.Get<IsDestroyedComponent>();
    const Entity bare = world.NewEntity();
    bare.Get<PositionComponent>();
    bare.Get<IsDestroyedComponent>();
    const Entity kept = world.NewEntity();
    kept.Get<PositionComponent>();

    Frame();

    EXPECT_FALSE(world.IsAlive(doomed));
    EXPECT_FALSE(world.IsAlive(bare)) << "an entity without a view goes alone";
    EXPECT_TRUE(world.IsAlive(kept));
    EXPECT_EQ(object.Get(), nullptr) << "the view's object is destroyed at the end of the frame";
}

TEST_F(ViewSystemsTest, ADelayedCleanUpFiresOnceTheElapsedTimeExceedsTheDelay) {
    ElapsedTimeService service;
    ElapsedTimeSystem elapsed(service, clock);
    DelayCleanUpSystem delayed;
    CleanUpSystem cleanUp;
    // Time is added first, then the delays are compared with it, then the clean-up runs, so an
    // entity whose delay has passed is gone in the same frame.
    Start({&elapsed, &delayed, &cleanUp});
    // There is no bootstrap here to create the stage, so the test supplies one in which the
    // elapsed clock runs.
    const Entity stage = world.NewEntity();
    stage.Get<GameStageComponent>().Value = EGameStage::Play;
    const Entity now = world.NewEntity();
    // The clock must be greater than the delay, not equal to it, so even a delay of zero survives
    // the first frame.
    now.Get<IsDelayCleanUpComponent>().Delay = 0.0f;
    const Entity later = world.NewEntity();
    later.Get<IsDelayCleanUpComponent>().Delay = 0.25f;

    Frame();  // both get their clock at 0, which exceeds neither delay
    EXPECT_TRUE(world.IsAlive(now));
    EXPECT_FLOAT_EQ(now.Get<ElapsedTimeComponent>().Value, 0.0f);
    Frame();
    EXPECT_FALSE(world.IsAlive(now)) << "destroyed on the second frame";
    EXPECT_TRUE(world.IsAlive(later));
    Frame();
    EXPECT_TRUE(world.IsAlive(later)) << "0.2 s is not more than 0.25 s";
    // The clock reads 0.1, 0.2 and 0.3 s after the second, third and fourth frames; 0.3 is the
    // first value above 0.25.
    Frame();
    EXPECT_FALSE(world.IsAlive(later));
}

TEST_F(ViewSystemsTest, AvailabilityCallsTheListenerWithTheKindOfEvent) {
    IsAvailableSetViewSystem availability;
    Start({&availability});
    std::vector<bool> heard;
    const Entity entity = world.NewEntity();
    // Writes into the local list by reference, so the list has to outlive the frames below.
    entity.Get<IsAvailableListenerComponent>().Value = [&](bool value) { heard.push_back(value); };
    GameExtensions::GetAndFire<IsAvailableComponent>(entity);
    const Entity silent = world.NewEntity();
    // This entity has the event but no listener, and the run has to get past it without calling
    // anything.
    GameExtensions::GetAndFire<IsAvailableComponent>(silent);

    Frame();
    // Removal fires an event of its own, which the next run passes to the listener as false.
    GameExtensions::DelAndFire<IsAvailableComponent>(entity);
    Frame();

    EXPECT_THAT(heard, ::testing::ElementsAre(true, false));
    EXPECT_TRUE(silent.Has<IsAvailableListenerComponent>()) << "got at zero, without a callback";
    // The remove event lasts for one run, so the listener would not hear the same removal twice.
    EXPECT_FALSE(entity.Has<EventRemoveComponent<IsAvailableComponent>>());
}

}  // namespace
}  // namespace game
