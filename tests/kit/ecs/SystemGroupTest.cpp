/*
 * Checks the life cycle of a SystemGroup: injection, Init, Run and Destroy, with small fake
 * systems that write what happens to them into a shared log. Each test appends systems to the
 * fixture's group, drives it and compares the log with the exact expected order. A second pair of
 * fakes raises and reads one-frame components, to show when the group clears them. The group
 * expects its calls in order: Add and OneFrame first, then one Init, then any number of Runs, then
 * Destroy; the tests also break that order and expect exceptions.
 */
#include "kit/ecs/SystemGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kit::ecs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Log = std::vector<std::string>;

// Logs every call as "name.step", so several instances can share one log and still be told apart.
// The log is held by reference and must outlive the system.
class FullSystem : public IEcsInitSystem, public IEcsRunSystem, public IEcsDestroySystem {
public:
    FullSystem(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    void Inject(World& /*world*/) override { _log.push_back(_name + ".inject"); }
    void Init() override { Record("init", _throwOnInit); }
    void Run() override { Record("run", _throwOnRun); }
    void Destroy() override { _log.push_back(_name + ".destroy"); }

    void ThrowOnInit() { _throwOnInit = true; }
    void ThrowOnRun(bool value) { _throwOnRun = value; }

private:
    // Logs before it throws, so a failing step still shows up in the expected order.
    void Record(const std::string& step, bool fail) {
        _log.push_back(_name + "." + step);
        if (fail) {
            throw std::runtime_error(_name + " failed");
        }
    }

    std::string _name;
    Log& _log;
    bool _throwOnInit = false;
    bool _throwOnRun = false;
};

class InitOnlySystem : public IEcsInitSystem {
public:
    explicit InitOnlySystem(Log& log) : _log(log) {}
    void Init() override { _log.push_back("setup.init"); }

private:
    Log& _log;
};

// Inherits Inject without overriding it, so its injection leaves no trace in the log.
class RunOnlySystem : public IEcsRunSystem {
public:
    explicit RunOnlySystem(Log& log) : _log(log) {}
    void Run() override { _log.push_back("tick.run"); }

private:
    Log& _log;
};

class SystemGroupTest : public ::testing::Test {
protected:
    World world;
    // Constructed from world, so it has to stay declared after it: members are initialised in
    // declaration order.
    SystemGroup group{world};
    Log log;
};

TEST_F(SystemGroupTest, SystemsInitAndRunInAppendOrderAndADuplicateTwice) {
    FullSystem timer("timer", log);
    InitOnlySystem setup(log);
    RunOnlySystem tick(log);
    group.Add(setup).Add(timer).Add(tick).Add(timer);

    group.Init();
    // Every injection comes before the first init. The timer was added twice and so appears twice
    // in both phases; setup and tick log no injection.
    EXPECT_THAT(
        log, ElementsAre("timer.inject", "timer.inject", "setup.init", "timer.init", "timer.init"));
    log.clear();
    group.Run();

    // Three of the four added entries can run: timer, tick and timer again. The init-only setup
    // takes no run entry.
    EXPECT_EQ(group.GetRunEntriesCount(), 3U);
    EXPECT_THAT(log, ElementsAre("timer.run", "tick.run", "timer.run"));
}

TEST_F(SystemGroupTest, AnInactiveEntryIsSkippedUntilActivatedAgain) {
    FullSystem first("first", log);
    RunOnlySystem tick(log);
    group.Add(first).Add(tick);
    group.Init();
    log.clear();
    // Run entries are numbered from 0 in append order, so first is 0 and tick is 1.
    const std::size_t entry = group.FindRunEntry(tick);
    ASSERT_EQ(entry, 1U);

    group.SetRunEntryActive(entry, false);
    group.Run();
    EXPECT_FALSE(group.IsRunEntryActive(entry));
    group.SetRunEntryActive(entry, true);
    group.Run();

    // Two runs are logged here: the first holds only "first.run" because tick was off, the second
    // holds both.
    EXPECT_THAT(log, ElementsAre("first.run", "first.run", "tick.run"));
    // With two run entries the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(group.SetRunEntryActive(2, false), std::out_of_range);
}

struct Pointer {
    float X = 0.0f;
};
struct Tick {
    int Second = 0;
};
struct Clock {};

// Raises one-frame components during the run, as the input and the clock do.
class RaiseSystem : public IEcsRunSystem {
public:
    void Inject(World& world) override { _world = &world; }
    // Makes a new entity for every Pointer but puts Tick on the same clock entity each time, which
    // gives the test both kinds of cleanup to check.
    void Run() override {
        _world->Get<Pointer>(_world->NewEntity()).X = 1.0f;
        _world->Get<Tick>(ClockEntity).Second = ++_seconds;
    }
    // Must be set before the first Run, since a default Entity is the null handle and Get throws
    // on that.
    Entity ClockEntity;

private:
    World* _world = nullptr;
    int _seconds = 0;
};

class ReadSystem : public IEcsRunSystem {
public:
    // Fetches the filters once and keeps their addresses, so the later runs read live counts
    // without asking the world again.
    void Inject(World& world) override {
        _pointers = &world.GetFilter<Include<Pointer>>();
        _ticks = &world.GetFilter<Include<Tick>>();
    }
    void Run() override {
        PointersSeen.push_back(_pointers->GetEntitiesCount());
        TicksSeen.push_back(_ticks->GetEntitiesCount());
    }
    std::vector<std::size_t> PointersSeen;
    std::vector<std::size_t> TicksSeen;

private:
    Filter<Include<Pointer>>* _pointers = nullptr;
    Filter<Include<Tick>>* _ticks = nullptr;
};

TEST_F(SystemGroupTest, OneFrameTypesLiveUntilTheEndOfTheRunThatSawThem) {
    RaiseSystem raise;
    ReadSystem read;
    raise.ClockEntity = world.NewEntity();
    // Clock is not a one-frame type, so it keeps this entity alive when its Tick is taken away at
    // the end of a run.
    world.Get<Clock>(raise.ClockEntity);
    group.Add(raise).Add(read).OneFrame<Tick>().OneFrame<Pointer>();
    group.Init();

    group.Run();
    const Entity betweenRuns = world.NewEntity();  // as an input callback would
    world.Get<Pointer>(betweenRuns);
    group.Run();

    // The first run sees the one Pointer just raised, which is then cleared. The second sees the
    // one added between the runs plus a newly raised one, hence 2. Tick stays at 1 because it sits
    // on a single entity.
    EXPECT_THAT(read.PointersSeen, ElementsAre(1U, 2U));
    EXPECT_THAT(read.TicksSeen, ElementsAre(1U, 1U));
    EXPECT_FALSE(world.IsAlive(betweenRuns));  // a lone one-frame component takes its entity
    EXPECT_TRUE(world.GetFilter<Include<Pointer>>().IsEmpty());
    EXPECT_TRUE(world.IsAlive(raise.ClockEntity));
    EXPECT_FALSE(world.Has<Tick>(raise.ClockEntity));
    // The three entities that held only a Pointer are gone, and the clock entity is the one left.
    EXPECT_EQ(world.GetAliveCount(), 1U);
}

TEST_F(SystemGroupTest, AnExceptionLeavesInitAndStopsLaterInits) {
    FullSystem first("first", log);
    FullSystem failing("failing", log);
    FullSystem last("last", log);
    failing.ThrowOnInit();
    group.Add(first).Add(failing).Add(last);

    EXPECT_THROW(group.Init(), std::runtime_error);
    // "last.inject" is present because injection finishes for all systems before any Init;
    // "last.init" is absent because the exception stopped the loop.
    EXPECT_THAT(log, ElementsAre("first.inject", "failing.inject", "last.inject", "first.init",
                                 "failing.init"));
}

TEST_F(SystemGroupTest, AnExceptionLeavesRunAndTheNextRunStartsOver) {
    FullSystem first("first", log);
    FullSystem failing("failing", log);
    FullSystem last("last", log);
    group.Add(first).Add(failing).Add(last);
    group.Init();
    log.clear();

    failing.ThrowOnRun(true);
    EXPECT_THROW(group.Run(), std::runtime_error);
    failing.ThrowOnRun(false);
    group.Run();

    // The log is not cleared between the two runs. The first two entries belong to the aborted
    // run, the other three to a full run that starts again at first instead of resuming at last.
    EXPECT_THAT(log,
                ElementsAre("first.run", "failing.run", "first.run", "failing.run", "last.run"));
}

TEST_F(SystemGroupTest, DestroyTearsDownInReverseAndEndsTheGroup) {
    FullSystem first("first", log);
    FullSystem second("second", log);
    group.Add(first).Add(second);
    group.Init();
    log.clear();

    group.Destroy();

    EXPECT_THAT(log, ElementsAre("second.destroy", "first.destroy"));
    EXPECT_EQ(group.GetRunEntriesCount(), 0U);
    // A destroyed group reports its state when run; it does not pass as an empty group with
    // nothing to do.
    EXPECT_THAT([&] { group.Run(); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("destroyed")));
}

TEST_F(SystemGroupTest, MisorderedCallsThrowWithWhatToDo) {
    RunOnlySystem tick(log);
    EXPECT_THAT([&] { group.Run(); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("call Init")));
    group.Add(tick);
    group.Init();
    EXPECT_THROW(group.Init(), std::logic_error);
    EXPECT_THAT([&] { group.Add(tick); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("initialised already")));
    EXPECT_THROW(group.OneFrame<Pointer>(), std::logic_error);
    // Uses a fresh group because the fixture's one is already initialised and would refuse the Add
    // for that reason, hiding the null check.
    EXPECT_THROW(SystemGroup(world).Add(std::shared_ptr<IEcsSystem>()), std::invalid_argument);
}

TEST_F(SystemGroupTest, ASharedSystemLivesAsLongAsTheGroup) {
    auto system = std::make_shared<RunOnlySystem>(log);
    // Taken before the move below, which leaves system empty. After that the watch observes the
    // object without keeping it alive.
    const std::weak_ptr<RunOnlySystem> watch = system;
    group.Add(std::move(system));
    group.Init();

    group.Run();
    EXPECT_FALSE(watch.expired());
    group.Destroy();

    // Destroy drops the group's shared ownership, so the system dies here although the group
    // object itself still exists.
    EXPECT_TRUE(watch.expired());
    EXPECT_THAT(log, ElementsAre("tick.run"));
}

}  // namespace
}  // namespace kit::ecs
