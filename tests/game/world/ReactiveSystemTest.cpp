// The reactive layer: when an event raised at some point of the schedule is handled, who sees
// it, and what an exception leaves behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "game/world/ReactiveSystem.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"

namespace game {
namespace {

using kit::ecs::Entity;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pins down when a raised event is handled by running small reactive systems that log each entity
// they are given. An event is an ordinary component on the entity: a helper adds it, a reactive
// system works through the entities that carry it on its turn and then, unless told to keep it,
// removes it. Position in the schedule therefore decides which system sees an event and in which
// run. The logs compare the entity together with the value read during the reaction, so both order
// and timing are visible.
struct Seen {
    Entity Target;
    int Zoom = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

struct Zoom {
    // An event raised without setting a value is logged with this 0.
    int Value = 0;
};
// An empty component that keeps an entity alive when the event and the component under test are
// gone.
struct Anchor {};

// Reacts to the add-event of Zoom; each knob switches one rule on.
class ZoomSystem : public ReactiveSystem<EventAddComponent<Zoom>> {
public:
    std::vector<Seen> Log;
    Entity FireOnOther;  // the first Execute raises the event there
    Entity Skip;         // EntityFilter turns this one down
    bool Keep = false;
    bool Throw = false;

protected:
    bool EntityFilter(Entity entity) override { return entity != Skip; }
    bool DeleteEvent() const override { return !Keep; }
    void Execute(Entity entity) override {
        // Reads the value at reaction time, not at the time the event was raised, so later writes
        // before the turn show up in the log.
        Log.push_back({entity, entity.Get<Zoom>().Value});
        if (!FireOnOther.IsNull()) {
            // The exchange empties FireOnOther as it hands out the entity, so the event is raised
            // once. Otherwise each later Execute, including the one for that other entity, would
            // raise it again.
            GameExtensions::GetAndFire<Zoom>(std::exchange(FireOnOther, Entity())).Value = 5;
        }
        // Comes after the log entry and the raised event, so a test can see what a failing
        // reaction leaves of both.
        if (Throw) {
            throw std::runtime_error("reaction failed");
        }
    }
};

// An earlier entry of the schedule that raises the event on its turn.
class RaiseSystem : public IEcsUpdateSystem {
public:
    Entity Target;
    void Run() override {
        if (!Target.IsNull()) {
            // Emptying Target limits this to one raise; a second run of the group does not repeat
            // it.
            GameExtensions::GetAndFire<Zoom>(std::exchange(Target, Entity())).Value = 3;
        }
    }
};

class ReactiveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these calls is the schedule: the raiser, then the system that normally
        // deletes the event, then the one that sees what is left.
        group.Add(raise).Add(first).Add(second);
        group.Init();
    }
    Entity NewEntity() {
        const Entity entity = world.NewEntity();
        entity.Get<Anchor>();
        return entity;
    }
    static bool HasEvent(Entity entity) { return entity.Has<EventAddComponent<Zoom>>(); }

    kit::ecs::World world;
    kit::ecs::SystemGroup group{world};
    RaiseSystem raise;
    ZoomSystem first;
    ZoomSystem second;  // a second system on the same event, later in the schedule
};

TEST_F(ReactiveSystemTest, ARunWithoutEventsHasNoEffect) {
    const Entity entity = NewEntity();
    group.Run();
    EXPECT_THAT(first.Log, IsEmpty());
    EXPECT_THAT(second.Log, IsEmpty());
    EXPECT_TRUE(world.IsAlive(entity));
}

TEST_F(ReactiveSystemTest, EventsRaisedBeforeTheTurnAreHandledInThatRun) {
    const Entity between = NewEntity();  // by a callback between two runs
    const Entity earlier = NewEntity();  // by an earlier entry
    GameExtensions::GetAndFire<Zoom>(between).Value = 1;
    raise.Target = earlier;

    group.Run();

    // Both events are handled in one pass, in the order they were raised. The values 1 and 3 tell
    // the callback's event from the raiser's.
    EXPECT_THAT(first.Log, ElementsAre(Seen{between, 1}, Seen{earlier, 3}));
    EXPECT_THAT(second.Log, IsEmpty()) << "the first system deleted the events";
    EXPECT_FALSE(HasEvent(between));
    EXPECT_FALSE(HasEvent(earlier));
}

TEST_F(ReactiveSystemTest, AnEventRaisedAfterTheTurnWaitsForTheNextRun) {
    // Needs its own group because the fixture puts the raiser first, while here it must run after
    // the reaction.
    kit::ecs::World lateWorld;
    kit::ecs::SystemGroup late(lateWorld);
    ZoomSystem reaction;
    RaiseSystem after;
    late.Add(reaction).Add(after);
    late.Init();
    const Entity entity = lateWorld.NewEntity();
    entity.Get<Anchor>();
    after.Target = entity;

    late.Run();
    EXPECT_THAT(reaction.Log, IsEmpty());
    // The raiser has used up its target in the first run, so this run handles the waiting event
    // and raises no new one.
    late.Run();
    EXPECT_THAT(reaction.Log, ElementsAre(Seen{entity, 3}));
}

TEST_F(ReactiveSystemTest, AnEventRaisedByTheSystemsOwnExecuteIsHandledNextRun) {
    const Entity raised = NewEntity();
    const Entity other = NewEntity();
    GameExtensions::GetAndFire<Zoom>(raised);
    first.FireOnOther = other;
    // Without this, the second system would delete the new event in the first run, and the first
    // system would never get to see it.
    second.Keep = true;

    group.Run();
    EXPECT_THAT(first.Log, ElementsAre(Seen{raised, 0}));
    // The event on the first entity was already deleted by the first system, so just the one
    // raised during its pass is left for the second.
    EXPECT_THAT(second.Log, ElementsAre(Seen{other, 5})) << "a later system sees it this run";
    EXPECT_TRUE(HasEvent(other));

    group.Run();
    EXPECT_THAT(first.Log, ElementsAre(Seen{raised, 0}, Seen{other, 5}));
    EXPECT_FALSE(HasEvent(other));
}

TEST_F(ReactiveSystemTest, RaisingAPendingEventAddsNothingAndTheLastValuesWin) {
    const Entity entity = NewEntity();
    GameExtensions::GetAndFire<Zoom>(entity).Value = 1;
    // The event is already pending, so this call changes the value from 1 to 2 and leaves a single
    // event, hence one reaction with 2.
    GameExtensions::GetAndFire<Zoom>(entity).Value = 2;
    EXPECT_EQ(world.GetFilter<kit::ecs::Include<EventAddComponent<Zoom>>>().GetEntitiesCount(), 1U);

    group.Run();
    EXPECT_THAT(first.Log, ElementsAre(Seen{entity, 2}));

    // Handled: raising it again on the present component reacts again.
    GameExtensions::GetAndFire<Zoom>(entity).Value = 4;
    group.Run();
    EXPECT_THAT(first.Log, ElementsAre(Seen{entity, 2}, Seen{entity, 4}));
}

TEST_F(ReactiveSystemTest, AKeptEventLivesUntilTheFirstSystemThatDeletesIt) {
    const Entity entity = NewEntity();
    GameExtensions::GetAndFire<Zoom>(entity);
    // Leaves the deletion to the second system, which has the default setting, so both log the
    // entity and the event is gone after one run.
    first.Keep = true;

    group.Run();

    EXPECT_THAT(first.Log, ElementsAre(Seen{entity, 0}));
    EXPECT_THAT(second.Log, ElementsAre(Seen{entity, 0}));
    EXPECT_FALSE(HasEvent(entity));
}

TEST_F(ReactiveSystemTest, ASkippedEntityStillLosesItsEvent) {
    const Entity skipped = NewEntity();
    GameExtensions::GetAndFire<Zoom>(skipped);
    // Turning an entity down skips Execute, not the deletion. The second system would accept this
    // entity but finds no event on it.
    first.Skip = skipped;

    group.Run();

    EXPECT_THAT(first.Log, IsEmpty());
    EXPECT_THAT(second.Log, IsEmpty());
    EXPECT_FALSE(HasEvent(skipped));
}

TEST_F(ReactiveSystemTest, AnExceptionLeavesRunAfterTheIterationEnded) {
    const Entity a = NewEntity();
    const Entity b = NewEntity();
    GameExtensions::GetAndFire<Zoom>(a);
    GameExtensions::GetAndFire<Zoom>(b);
    first.FireOnOther = NewEntity();
    // The first Execute, for a, raises the event on the third entity and then throws, so b is not
    // reached in this run.
    first.Throw = true;

    EXPECT_THROW(group.Run(), std::runtime_error);

    // Held by reference so that the last check sees the state after the second run. A filter left
    // locked by the exception would hold back later changes.
    auto& filter = world.GetFilter<kit::ecs::Include<EventAddComponent<Zoom>>>();
    EXPECT_FALSE(filter.IsLocked());
    // The three are a, whose event was not yet deleted, b, which was not reached, and the entity
    // that got its event during the pass.
    EXPECT_EQ(filter.GetEntitiesCount(), 3U)
        << "the event raised during the pass joined when the iteration ended; the failing "
           "entity kept its event";
    EXPECT_THAT(second.Log, IsEmpty()) << "the entries after the failure did not run";
    first.Throw = false;
    // FireOnOther was emptied before the exception, so this run raises nothing new and can work
    // off all three events.
    group.Run();
    EXPECT_TRUE(filter.IsEmpty());
}

struct Available {};

class AvailabilitySystem
    : public ReactiveSystem<EventAddComponent<Available>, EventRemoveComponent<Available>> {
public:
    // The flag is true for an add event and false for a remove event.
    std::vector<std::pair<Entity, bool>> Log;
    Entity Skip;

protected:
    bool EntityFilter(Entity entity) override { return entity != Skip; }
    void Execute(Entity entity, bool added) override { Log.emplace_back(entity, added); }
};

TEST(ReactiveSystemOfTwoEventsTest, AddEventsComeFirstThenRemoveEventsAndBothAreDeleted) {
    kit::ecs::World world;
    kit::ecs::SystemGroup group(world);
    AvailabilitySystem system;
    group.Add(system);
    group.Init();
    // Created and fired first, yet expected last in the log, so the result cannot come from
    // creation order.
    const Entity gone = world.NewEntity();
    gone.Get<Anchor>();
    // The entity never had the component, and the remove event is raised all the same.
    GameExtensions::DelAndFire<Available>(gone);
    const Entity come = world.NewEntity();
    GameExtensions::GetAndFire<Available>(come);
    const Entity skipped = world.NewEntity();
    GameExtensions::GetAndFire<Available>(skipped);
    system.Skip = skipped;

    group.Run();

    EXPECT_THAT(system.Log, ElementsAre(std::pair{come, true}, std::pair{gone, false}));
    // Deletion covers both kinds of event and also the entity that the filter turned down.
    EXPECT_FALSE(come.Has<EventAddComponent<Available>>());
    EXPECT_FALSE(skipped.Has<EventAddComponent<Available>>());
    EXPECT_FALSE(gone.Has<EventRemoveComponent<Available>>());
    EXPECT_TRUE(world.IsAlive(gone)) << "its anchor keeps it";
}

}  // namespace
}  // namespace game
