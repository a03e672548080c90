// A reactive system written on the world's API the way the game writes its own: one pass over
// the filter of an event component, locked, removing the event after each entity.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "kit/ecs/Components.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"

namespace kit::ecs {
namespace {

// The pass itself is fixed, because Run is final; derived systems shape it through the three hooks
// below. Inject must have run first, since it sets both pointers that the pass uses.
template <typename T>
class ReactiveSystem : public IEcsRunSystem {
public:
    void Inject(World& world) override {
        _world = &world;
        _reactiveFilter = &world.GetFilter<Include<T>>();
    }

    void Run() final {
        const std::size_t count = _reactiveFilter->GetEntitiesCount();
        // Removing the event takes the entity out of the filter being walked. Without the lock,
        // removing a from [a, b, c] would move c to index 0; the loop would go on to b, never
        // visit c, and then read index 2 past the end.
        FilterLock lock(*_reactiveFilter);
        for (std::size_t i = 0; i < count; ++i) {
            const Entity entity = _reactiveFilter->GetEntity(i);
            // A rejected entity skips Execute only. Its event is still removed below, so it is not
            // offered again on the next run.
            if (EntityFilter(entity)) {
                Execute(entity);
            }
            // Comes after Execute, so the event is still present while the reaction runs, and
            // stays if Execute throws.
            if (DeleteEvent()) {
                _world->Remove<T>(entity);
            }
        }
    }

protected:
    virtual bool EntityFilter(Entity /*entity*/) { return true; }
    virtual bool DeleteEvent() const { return true; }
    virtual void Execute(Entity entity) = 0;

    World* _world = nullptr;
    Filter<Include<T>>* _reactiveFilter = nullptr;
};

// Handles two event types with one Execute, whose flag tells which pass is calling: true for T1,
// false for T2. Unlike the single-event system it has no hooks to skip an entity or keep its
// event.
template <typename T1, typename T2>
class ReactiveSystem2 : public IEcsRunSystem {
public:
    void Inject(World& world) override {
        _world = &world;
        _reactiveFilter = &world.GetFilter<Include<T1>>();
        _reactiveFilter2 = &world.GetFilter<Include<T2>>();
    }

    void Run() final {
        // The second pass reads its count after the first has finished, so a T2 event raised while
        // handling T1 is handled in the same run. A T1 event raised in the second pass waits for
        // the next one.
        Pass<T1>(*_reactiveFilter, true);
        Pass<T2>(*_reactiveFilter2, false);
    }

protected:
    virtual void Execute(Entity entity, bool added) = 0;

private:
    template <typename T>
    void Pass(Filter<Include<T>>& filter, bool added) {
        const std::size_t count = filter.GetEntitiesCount();
        FilterLock lock(filter);
        for (std::size_t i = 0; i < count; ++i) {
            const Entity entity = filter.GetEntity(i);
            Execute(entity, added);
            _world->Remove<T>(entity);
        }
    }

    World* _world = nullptr;
    Filter<Include<T1>>* _reactiveFilter = nullptr;
    Filter<Include<T2>>* _reactiveFilter2 = nullptr;
};

/// Gets T and raises its add-event; returns T for the caller to fill in.
template <ComponentType T>
T& GetAndFire(Entity entity) {
    // The caller writes through the returned reference after the event is raised. That is in time,
    // because raising only adds a component; the reaction comes when a system later runs and then
    // reads the final values.
    T& component = entity.Get<T>();
    entity.Get<EventAddComponent<T>>();
    return component;
}

struct Camera {
    int Zoom = 0;
};
// Carries no data. An entity ends with its last component, so this one keeps it alive when an
// event is removed.
struct Anchor {};

// Stores the Zoom seen at the moment of the reaction, so later writes to the component do not
// change what a test compares.
struct Reaction {
    Entity Target;
    int Zoom = 0;
    friend bool operator==(const Reaction&, const Reaction&) = default;
};

// Records its reactions and lets each test switch one behaviour through the public fields. With
// the defaults it reacts to each entity and deletes the event: Skip is a null entity, which no
// real one equals.
class CameraInitSystem : public ReactiveSystem<EventAddComponent<Camera>> {
public:
    std::vector<Reaction> Seen;
    Entity FireOnOther;  // when set, the first Execute raises the event there
    bool Keep = false;
    Entity Skip;
    bool ThrowInExecute = false;

protected:
    bool EntityFilter(Entity entity) override { return entity != Skip; }
    bool DeleteEvent() const override { return !Keep; }
    void Execute(Entity entity) override {
        // Recorded before the steps below, so a reaction that throws is still listed.
        Seen.push_back({entity, entity.Get<Camera>().Zoom});
        if (!FireOnOther.IsNull()) {
            // The exchange clears the field as it reads it, so the event is raised once and not
            // again on later reactions.
            GetAndFire<Camera>(std::exchange(FireOnOther, Entity())).Zoom = 5;
        }
        if (ThrowInExecute) {
            throw std::runtime_error("reaction failed");
        }
    }
};

// Raises the add-event of Camera on its turn, as an earlier system of the schedule would.
class RaiseSystem : public IEcsRunSystem {
public:
    Entity Target;
    void Run() override {
        if (!Target.IsNull()) {
            // Clears Target while using it, so one assignment by a test raises one event, on the
            // next run.
            GetAndFire<Camera>(std::exchange(Target, Entity())).Zoom = 3;
        }
    }
};

class ReactiveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The adding order is the running order the tests depend on: raise acts before both camera
        // systems, and later sees only what cameraInit leaves behind.
        group.Add(raise).Add(cameraInit).Add(later);
        group.Init();
    }
    // The entity starts without a Camera; GetAndFire adds it together with the event.
    Entity NewCamera() {
        const Entity entity = world.NewEntity();
        world.Get<Anchor>(entity);
        return entity;
    }
    bool HasEvent(Entity entity) const { return entity.Has<EventAddComponent<Camera>>(); }

    // Declared before the group, whose initialiser takes it.
    World world;
    SystemGroup group{world};
    RaiseSystem raise;
    CameraInitSystem cameraInit;
    CameraInitSystem later;  // a second system on the same event, after the first
};

TEST_F(ReactiveSystemTest, ARunWithoutEventsDoesNothing) {
    group.Run();
    EXPECT_TRUE(cameraInit.Seen.empty());
    EXPECT_TRUE(later.Seen.empty());
}

// The event on between is in the filter before the run starts, and the one on earlier is added by
// the first system of the run. cameraInit reads its count after that, so it handles both, in the
// order raised.
TEST_F(ReactiveSystemTest, AnEventRaisedBetweenRunsOrByAnEarlierEntryIsHandledInThatRun) {
    const Entity between = NewCamera();
    const Entity earlier = NewCamera();
    GetAndFire<Camera>(between).Zoom = 1;
    raise.Target = earlier;

    group.Run();

    EXPECT_THAT(cameraInit.Seen,
                ::testing::ElementsAre(Reaction{between, 1}, Reaction{earlier, 3}));
    EXPECT_TRUE(later.Seen.empty()) << "the first system deleted the events";
    EXPECT_FALSE(HasEvent(between));
    EXPECT_FALSE(HasEvent(earlier));
}

TEST_F(ReactiveSystemTest, AnEventRaisedByTheSystemsOwnExecuteWaitsForTheNextRun) {
    const Entity first = NewCamera();
    const Entity other = NewCamera();
    GetAndFire<Camera>(first);
    // The raise happens inside cameraInit's locked pass, so other is queued and joins the filter
    // when that pass ends. The later system then finds it, and with Keep set leaves the event for
    // cameraInit's second run.
    cameraInit.FireOnOther = other;
    later.Keep = true;

    group.Run();
    EXPECT_THAT(cameraInit.Seen, ::testing::ElementsAre(Reaction{first, 0}));
    EXPECT_THAT(later.Seen, ::testing::ElementsAre(Reaction{other, 5}))
        << "a later system on the same event sees it in the same run";
    EXPECT_TRUE(HasEvent(other));

    group.Run();
    EXPECT_THAT(cameraInit.Seen, ::testing::ElementsAre(Reaction{first, 0}, Reaction{other, 5}));
    EXPECT_FALSE(HasEvent(other));
}

// The event is a component that an entity has once at most, so a second raise creates no second
// entry. Both calls return the same Camera, and the reaction reads 2, the value written last.
TEST_F(ReactiveSystemTest, RaisingAPendingEventAgainAddsNothingAndTheLastValuesWin) {
    const Entity entity = NewCamera();
    GetAndFire<Camera>(entity).Zoom = 1;
    GetAndFire<Camera>(entity).Zoom = 2;

    group.Run();
    EXPECT_THAT(cameraInit.Seen, ::testing::ElementsAre(Reaction{entity, 2}));

    // Once handled, raising it again (the component already present) reacts again.
    GetAndFire<Camera>(entity).Zoom = 4;
    group.Run();
    EXPECT_THAT(cameraInit.Seen, ::testing::ElementsAre(Reaction{entity, 2}, Reaction{entity, 4}));
}

// With Keep set, cameraInit leaves the event in place and the later system, which has the
// defaults, deletes it in the same run. In the second half the two lists stay at one entry,
// because cameraInit deletes the skipped entity's event before later runs.
TEST_F(ReactiveSystemTest, AKeptEventReachesTheNextSystemAndASkippedEntityLosesItsEvent) {
    const Entity kept = NewCamera();
    GetAndFire<Camera>(kept);
    cameraInit.Keep = true;
    group.Run();
    EXPECT_THAT(cameraInit.Seen, ::testing::ElementsAre(Reaction{kept, 0}));
    EXPECT_THAT(later.Seen, ::testing::ElementsAre(Reaction{kept, 0}));
    EXPECT_FALSE(HasEvent(kept));

    const Entity skipped = NewCamera();
    GetAndFire<Camera>(skipped);
    cameraInit.Keep = false;
    cameraInit.Skip = skipped;
    group.Run();
    EXPECT_EQ(cameraInit.Seen.size(), 1U) << "Execute is skipped";
    EXPECT_EQ(later.Seen.size(), 1U) << "but the event is removed all the same";
    EXPECT_FALSE(HasEvent(skipped));
}

TEST_F(ReactiveSystemTest, AnExceptionInExecuteStillEndsTheIteration) {
    const Entity first = NewCamera();
    const Entity second = NewCamera();
    GetAndFire<Camera>(first);
    GetAndFire<Camera>(second);
    cameraInit.ThrowInExecute = true;

    // The first reaction throws before its event is removed and before the second entity is
    // reached, so both events remain for the next run to handle.
    EXPECT_THROW(group.Run(), std::runtime_error);

    auto& filter = world.GetFilter<Include<EventAddComponent<Camera>>>();
    EXPECT_FALSE(filter.IsLocked());
    EXPECT_EQ(filter.GetEntitiesCount(), 2U) << "the failing entity's event was not removed";
    cameraInit.ThrowInExecute = false;
    group.Run();
    EXPECT_TRUE(filter.IsEmpty());
}

struct Destroyed {};

class CleanUpSystem : public ReactiveSystem<Destroyed> {
protected:
    // Execute destroys the entity and its event goes with it, so the base class must not go on to
    // remove a component through the dead handle.
    bool DeleteEvent() const override { return false; }
    void Execute(Entity entity) override { entity.Destroy(); }
};

// Each Destroy takes an entry out of the filter being walked. The lock keeps all three visible
// until the pass ends, so none is passed over and the alive count reaches 0.
TEST(ReactiveSystemDestroyTest, ASystemMayDestroyTheEntitiesItReactsTo) {
    World world;
    SystemGroup group(world);
    CleanUpSystem cleanUp;
    group.Add(cleanUp);
    group.Init();
    std::vector<Entity> doomed;
    for (int i = 0; i < 3; ++i) {
        doomed.push_back(world.NewEntity());
        world.Get<Camera>(doomed.back());
        world.Get<Destroyed>(doomed.back());
    }

    group.Run();

    EXPECT_EQ(world.GetAliveCount(), 0U);
    EXPECT_TRUE(world.GetFilter<Include<Destroyed>>().IsEmpty());
}

// Never added to an entity here: the add and remove events are components of their own and can be
// raised without it.
struct Available {};

class AvailabilitySystem
    : public ReactiveSystem2<EventAddComponent<Available>, EventRemoveComponent<Available>> {
public:
    std::vector<std::pair<Entity, bool>> Seen;

protected:
    void Execute(Entity entity, bool added) override { Seen.emplace_back(entity, added); }
};

// The remove event is raised first, yet come is expected first: the order follows the two passes,
// not the order of raising. Both events are gone afterwards, and the Anchor keeps gone alive once
// its event is removed.
TEST(ReactiveSystem2Test, TheAddEventsPassComesFirstThenTheRemoveEvents) {
    World world;
    SystemGroup group(world);
    AvailabilitySystem system;
    group.Add(system);
    group.Init();
    const Entity gone = world.NewEntity();
    world.Get<Anchor>(gone);
    world.Get<EventRemoveComponent<Available>>(gone);
    const Entity come = world.NewEntity();
    world.Get<Anchor>(come);
    world.Get<EventAddComponent<Available>>(come);

    group.Run();

    EXPECT_THAT(system.Seen, ::testing::ElementsAre(std::pair{come, true}, std::pair{gone, false}));
    EXPECT_FALSE(world.Has<EventAddComponent<Available>>(come));
    EXPECT_FALSE(world.Has<EventRemoveComponent<Available>>(gone));
    EXPECT_TRUE(world.IsAlive(gone));
}

}  // namespace
}  // namespace kit::ecs
