// The installer and the bootstrap: what is registered, the shape of the level schedule, the
// first frame of a level, one-frame components, failures, and the end of the world.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/world/CleanUpSystem.h"
#include "game/world/Components.h"
#include "game/world/DelayCleanUpSystem.h"
#include "game/world/EcsExtensions.h"
#include "game/world/EcsInstaller.h"
#include "game/world/EcsMainBootstrap.h"
#include "game/world/ElapsedTimeSystem.h"
#include "game/world/GameExtensions.h"
#include "game/world/GameInitializeSystem.h"
#include "game/world/GamePauseSystem.h"
#include "game/world/GameStageSystem.h"
#include "game/world/GameTimerSystem.h"
#include "game/world/InstantiateSystem.h"
#include "game/world/IsAvailableSetViewSystem.h"
#include "game/world/LinkOnlyView.h"
#include "game/world/PositionRotationTranslateSystem.h"
#include "game/world/ReactiveSystem.h"
#include "game/world/SaveGameSystem.h"
#include "game/world/UidGenerator.h"
#include "game/world/WorldError.h"
#include "tests/game/world/fixtures/WorldHarness.h"

namespace game {
namespace {

using kit::ecs::Entity;

// The container creates the systems, so a test cannot pass them its journal; they reach it through
// this pointer instead. The fixture owns the vector, and while the pointer is null Note does
// nothing.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& text) {
    if (g_journal != nullptr) {
        g_journal->push_back(text);
    }
}

// Stands in for gameplay system number N of the block; notes its runs.
template <int N>
class StubSystem : public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;
    // The number is part of the type, so the container can resolve each stub separately and
    // EntryOf can find its place in the schedule.
    void Run() override { Note("stub " + std::to_string(N)); }
};

// Entry 10 of the schedule: requests Play on its turn when asked to.
class LevelStartStandIn : public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;
    // Keeps only the address: the world must outlive the system, and Inject has to come before a
    // Run that requests a stage.
    void Inject(kit::ecs::World& world) override { _world = &world; }
    void Run() override {
        if (RequestPlay) {
            // Reset before the request is made, so one setting of the flag gives one request and
            // not one in every frame.
            RequestPlay = false;
            EcsExtensions::SetStage(*_world, EGameStage::Play);
        }
    }
    bool RequestPlay = false;

private:
    kit::ecs::World* _world = nullptr;
};

// Entry 18: sees stage requests first and keeps them, noting the stage applied so far.
class LevelEndStandIn : public ReactiveSystem<ChangeStageComponent> {
protected:
    // Returning false leaves the request on the entity, so GamePauseSystem and GameStageSystem can
    // still react to it later in the same run.
    bool DeleteEvent() const override { return false; }
    void Execute(Entity entity) override {
        Note("level end sees request " +
             std::to_string(static_cast<int>(entity.Get<ChangeStageComponent>().Value)) +
             " at stage " +
             std::to_string(static_cast<int>(entity.Get<GameStageComponent>().Value)));
    }
};

// Registers the twelve systems of the gameplay block in their order.
class GameplayBlock : public kit::di::IInstaller {
public:
    // The order of these calls becomes the order of the schedule. The block fills entries 7 to 18
    // counted from one, which are the indexes 6 to 17 in the tests below.
    void InstallBindings(kit::di::Container& container) override {
        EcsInstaller::BindSystem<StubSystem<7>>(container);
        EcsInstaller::BindSystem<StubSystem<8>>(container);
        EcsInstaller::BindSystem<StubSystem<9>>(container);
        EcsInstaller::BindSystem<LevelStartStandIn>(container);
        EcsInstaller::BindSystem<StubSystem<11>>(container);
        EcsInstaller::BindSystem<StubSystem<12>>(container);
        EcsInstaller::BindSystem<StubSystem<13>>(container);
        EcsInstaller::BindSystem<StubSystem<14>>(container);
        EcsInstaller::BindSystem<StubSystem<15>>(container);
        EcsInstaller::BindSystem<StubSystem<16>>(container);
        EcsInstaller::BindSystem<StubSystem<17>>(container);
        EcsInstaller::BindSystem<LevelEndStandIn>(container);
    }
};

// Shared setup for the tests that start a whole level. The uid generator is process-wide, so it is
// cleared on both sides of a test, and the scene gets its markers before the test calls Start.
class BootstrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        UidGenerator::Clear();
        g_journal = &journal;
        level.Level.AddStandardMarkers();
    }
    void TearDown() override {
        // The journal dies with the fixture, so the pointer is cleared first; otherwise a later
        // Note would write to a destroyed vector.
        g_journal = nullptr;
        UidGenerator::Clear();
    }
    template <typename T>
    std::size_t EntryOf() const {
        // Gives the zero-based index of the system's first entry. GameTimerSystem has two entries,
        // at 0 and 3, and is reported at 0.
        const kit::ecs::SystemGroup& group = Bootstrap().Systems();
        return group.FindRunEntry(level.Scope->Resolve<T>());
    }
    EcsMainBootstrap& Bootstrap() const {
        // The bootstrap is not registered under its own class, so it is fetched through ITickable
        // and cast back. This works only while ITickable resolves to the bootstrap.
        return *dynamic_cast<EcsMainBootstrap*>(&level.Scope->Resolve<kit::di::ITickable>());
    }

    std::vector<std::string> journal;
    fixtures::WorldHarness level;
    GameplayBlock gameplay;
};

TEST_F(BootstrapTest, TheScheduleHasTheTwentySevenEntriesInOrder) {
    level.Start(&gameplay);

    // The count is made up of GameTimerSystem's entry from the init list, the 22 update systems
    // and the 4 removals of one-frame components: 1 + 22 + 4 = 27.
    EXPECT_EQ(Bootstrap().Systems().GetRunEntriesCount(), 27U);
    EXPECT_EQ(EntryOf<GameTimerSystem>(), 0U) << "first through the init list";
    EXPECT_EQ(EntryOf<IsAvailableSetViewSystem>(), 1U);
    EXPECT_EQ(EntryOf<InstantiateSystem>(), 2U);
    EXPECT_EQ(EntryOf<ElapsedTimeSystem>(), 4U) << "after GameTimerSystem's second entry";
    EXPECT_EQ(EntryOf<PositionRotationTranslateSystem>(), 5U);
    EXPECT_EQ(EntryOf<StubSystem<7>>(), 6U);
    EXPECT_EQ(EntryOf<LevelStartStandIn>(), 9U);
    EXPECT_EQ(EntryOf<LevelEndStandIn>(), 17U);
    EXPECT_EQ(EntryOf<DelayCleanUpSystem>(), 18U);
    EXPECT_EQ(EntryOf<GamePauseSystem>(), 19U);
    EXPECT_EQ(EntryOf<SaveGameSystem>(), 20U);
    EXPECT_EQ(EntryOf<GameStageSystem>(), 21U);
    EXPECT_EQ(EntryOf<CleanUpSystem>(), 22U);

    // GameInitializeSystem has to come first in the init list. It takes no run entry, which is why
    // GameTimerSystem stands at index 0.
    const auto inits = level.Scope->ResolveAll<kit::ecs::IEcsInitSystem>();
    ASSERT_EQ(inits.size(), 2U);
    EXPECT_EQ(dynamic_cast<GameInitializeSystem*>(inits[0]),
              &level.Scope->Resolve<GameInitializeSystem>());
    EXPECT_EQ(dynamic_cast<GameTimerSystem*>(inits[1]), &level.Scope->Resolve<GameTimerSystem>());
    EXPECT_EQ(level.Scope->ResolveAll<IEcsUpdateSystem>().size(), 22U);
}

TEST_F(BootstrapTest, WithoutTheGameplayBlockTheWorldsOwnSystemsRun) {
    level.Start();
    // Without the twelve gameplay systems 27 - 12 = 15 entries remain, and DelayCleanUpSystem
    // moves up from index 18 to 6.
    EXPECT_EQ(Bootstrap().Systems().GetRunEntriesCount(), 15U);
    EXPECT_EQ(EntryOf<DelayCleanUpSystem>(), 6U);
    level.Frame();
}

TEST_F(BootstrapTest, TheFirstFrameSpawnsAndPlacesTheCameraAndTheCutter) {
    level.Start();
    const Entity camera = EcsExtensions::GetEntity<CameraComponent>(level.World());
    // Start has already made the camera entity, but its view appears only in the first frame. The
    // position set here reaches the view in that same frame because InstantiateSystem, at index 2,
    // runs before PositionRotationTranslateSystem, at index 5.
    camera.Get<PositionComponent>().Value = {0.0f, 5.0f, -10.0f};
    EXPECT_FALSE(camera.Has<LinkComponent>());

    level.Frame();

    ILinkable* view = camera.Get<LinkComponent>().View.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<LinkOnlyView*>(view)->LinkedEntity(), camera);
    EXPECT_EQ(view->Transform().Position(), (engine::Vector3{0.0f, 5.0f, -10.0f}))
        << "moved by the position sync of the same frame";
    const Entity cutter = EcsExtensions::GetEntity<CutterComponent>(level.World());
    ASSERT_NE(cutter.Get<LinkComponent>().View.Get(), nullptr);
    EXPECT_EQ(level.Runtime.FindObjectsOfType<LinkOnlyView>().size(), 2U);

    level.Frame();
    EXPECT_EQ(level.Runtime.FindObjectsOfType<LinkOnlyView>().size(), 2U) << "spawned once";
}

TEST_F(BootstrapTest, OneFrameComponentsAreGoneAtTheEndOfEveryRun) {
    level.Start();
    kit::ecs::World& world = level.World();
    // Each pointer entity holds a single component, and an entity ends when its last component is
    // removed. The timer entity keeps its TimerComponent, so it survives and loses only the tick
    // event.
    const Entity down = world.NewEntity();
    down.Get<PointerDownComponent>();
    const Entity drag = world.NewEntity();
    drag.Get<PointerDragComponent>();
    const Entity up = world.NewEntity();
    up.Get<PointerUpComponent>();
    const Entity timer = EcsExtensions::GetEntity<TimerComponent>(world);
    timer.Get<TimerTickEventComponent>().Second = 4;

    level.Frame();

    EXPECT_FALSE(world.IsAlive(down)) << "a pointer entity ends with its component";
    EXPECT_FALSE(world.IsAlive(drag));
    EXPECT_FALSE(world.IsAlive(up));
    EXPECT_TRUE(world.IsAlive(timer));
    EXPECT_FALSE(timer.Has<TimerTickEventComponent>());
}

TEST_F(BootstrapTest, StageRequestsPassLevelEndPauseAndStageInThatOrder) {
    level.Start(&gameplay);
    EcsExtensions::SetStage(level.World(), EGameStage::Pause);  // from a window, between frames
    level.Frame();
    EXPECT_THAT(journal, ::testing::Contains("level end sees request 2 at stage 0"));
    const Entity stage = EcsExtensions::GetGameStage(level.World());
    EXPECT_EQ(stage.Get<GameStageComponent>().Value, EGameStage::Pause);
    EXPECT_FALSE(stage.Has<ChangeStageComponent>());
    EXPECT_FALSE(level.Physics.AutoSimulation());

    journal.clear();
    // The request is made during the run, at index 9, and so ahead of the three systems that react
    // to it. It therefore takes effect in this frame and does not wait for the next.
    level.Scope->Resolve<LevelStartStandIn>().RequestPlay = true;  // entry 10 asks for Play
    level.Frame();
    EXPECT_THAT(journal, ::testing::Contains("level end sees request 1 at stage 2"));
    EXPECT_EQ(stage.Get<GameStageComponent>().Value, EGameStage::Play) << "in the same run";
    EXPECT_TRUE(level.Physics.AutoSimulation());
    EXPECT_FALSE(stage.Has<ChangeStageComponent>());
}

TEST_F(BootstrapTest, AFailingSystemStopsTheFrameAfterItsIterationEnded) {
    level.Start(&gameplay);
    // One good frame first lets the camera and the cutter spawn, so the entity added below is the
    // only one with a pending prefab request.
    level.Frame();
    kit::ecs::World& world = level.World();
    const Entity broken = world.NewEntity();
    // GetAndFire adds the component together with an EventAddComponent marker, which the reactive
    // system picks up. No prefab has this name, so the spawning fails.
    GameExtensions::GetAndFire<PrefabComponent>(broken).Value = "Nope";
    journal.clear();
    engine::LogCapture log;

    EXPECT_THROW(level.Frame(), WorldError);

    EXPECT_TRUE(
        log.Contains(engine::ELogLevel::Error, "[PrefabsBase] Can't find prefab with name: Nope"));
    // A filter left locked by the exception would disturb later frames, so the lock must be
    // released as the error passes through. The request itself stays in the filter, because the
    // failing system did not get as far as removing it.
    auto& requests = world.GetFilter<kit::ecs::Include<EventAddComponent<PrefabComponent>>>();
    EXPECT_FALSE(requests.IsLocked()) << "the reactive iteration ended before the error left";
    EXPECT_EQ(requests.GetEntitiesCount(), 1U);
    // The failure comes at index 2 and the stubs start at index 6, so an empty journal shows that
    // the run was cut off.
    EXPECT_THAT(journal, ::testing::IsEmpty()) << "the entries after the failure did not run";

    // The request would still be pending in the next frame and fail again. Destroying the entity
    // takes the request with it, and the schedule then runs through to the stubs.
    broken.Destroy();
    level.Frame();
    EXPECT_THAT(journal, ::testing::Contains("stub 7"));
}

TEST(EcsMainBootstrapTest, DisposeDestroysTheGroupAndEveryEntity) {
    kit::ecs::World world;
    std::vector<kit::ecs::IEcsInitSystem*> none;
    // Both system lists are empty, so the entries counted below are the ones the bootstrap adds by
    // itself.
    EcsMainBootstrap bootstrap(world, {}, none);
    bootstrap.Initialize();
    EXPECT_EQ(bootstrap.Systems().GetRunEntriesCount(), 4U) << "the one-frame removals";
    // Two entities with different components show that Dispose clears the whole world and not just
    // one kind of entity.
    world.NewEntity().Get<PositionComponent>();
    world.NewEntity().Get<UIdComponent>();

    bootstrap.Dispose();

    EXPECT_EQ(world.GetAliveCount(), 0U);
    EXPECT_EQ(bootstrap.Systems().GetRunEntriesCount(), 0U);
}

TEST(EcsInstallerTest, RefusesToInstallWithoutScreenVariables) {
    // The container is left empty on purpose: the installer must find ScreenVariables already
    // registered, and otherwise throws std::logic_error.
    kit::di::Container scope("level");
    EcsInstaller installer;
    EXPECT_THROW(installer.InstallBindings(scope), std::logic_error);
}

TEST(EcsInstallerTest, RegistersTheScenesVariablesAndTheBootstrapUnderItsHooksOnly) {
    fixtures::WorldHarness level;
    level.Level.AddStandardMarkers();
    level.Start();
    // The addresses are compared because the scene's own object must be registered, not a copy of
    // it.
    EXPECT_EQ(&level.Scope->Resolve<ScreenVariables>(), &level.Variables);
    EXPECT_EQ(level.Scope->ResolveAll<kit::di::IDisposable>().size(), 1U) << "the bootstrap";
    EXPECT_EQ(level.Scope->TryResolve<EcsMainBootstrap>(), nullptr) << "under its hooks only";
}

}  // namespace
}  // namespace game
