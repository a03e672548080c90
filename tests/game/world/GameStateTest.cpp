// The level snapshot: the memory store, the game-state service, saving from a running level
// and restoring from records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "game/storage/DaoEmpty.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameExtensions.h"
#include "game/world/GameState.h"
#include "game/world/GameStateService.h"
#include "game/world/SaveGameSystem.h"
#include "game/world/UidGenerator.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"
#include "tests/game/world/fixtures/WorldHarness.h"

namespace game {
namespace {

using kit::ecs::Entity;

// A memory store that also counts what it was given.
class CountingDao : public DaoEmpty<GameState> {
public:
    CountingDao() : DaoEmpty<GameState>("gameState") {}
    // Keeps a copy of each record in the order given before passing it on, since the base store
    // holds only the latest one.
    void Save(const GameState& entity) override {
        Saved.push_back(entity);
        DaoEmpty<GameState>::Save(entity);
    }
    std::vector<GameState> Saved;
};

TEST(DaoEmptyTest, KeepsTheLastSavedRecordInMemory) {
    DaoEmpty<GameState> dao("gameState");
    EXPECT_EQ(dao.Filename(), "gameState");
    EXPECT_FALSE(dao.Load().has_value());
    // The records differ only in their length, 1 against 2, which is enough to tell which of them
    // the store returns.
    GameState first;
    first.SaveState.resize(1);
    GameState second;
    second.SaveState.resize(2);
    dao.Save(first);
    dao.Save(second);
    ASSERT_TRUE(dao.Load().has_value());
    EXPECT_EQ(dao.Load()->SaveState.size(), 2U);
    dao.Remove();
    EXPECT_FALSE(dao.Load().has_value());
}

TEST(GameStateServiceTest, LoadsWhatIsStoredOrStartsEmpty) {
    DaoEmpty<GameState> dao("gameState");
    GameStateService empty(dao);
    // The store is still empty here, so the service has to begin with an empty snapshot instead of
    // failing.
    empty.Initialize();
    EXPECT_TRUE(empty.GetData().SaveState.empty());

    GameState stored;
    stored.SaveState.resize(3);
    dao.Save(stored);
    // A second service is needed because the first was initialized before the record was stored.
    GameStateService loaded(dao);
    loaded.Initialize();
    EXPECT_EQ(loaded.GetData().SaveState.size(), 3U);
    EXPECT_EQ(&loaded.GetData(), &loaded.GetData()) << "the same object every time";

    loaded.Remove();
    EXPECT_TRUE(loaded.GetData().SaveState.empty());
    EXPECT_FALSE(dao.Load().has_value()) << "the stored record is gone too";
}

TEST(SaveStateTest, WriteAndReadMirrorOnlyTheSavedComponents) {
    kit::ecs::World world;
    const Entity source = world.NewEntity();
    source.Get<TimerComponent>().Value = Timer(2, 5, 0);
    source.Get<PositionComponent>().Value = {1.5f, 0.0f, -2.0f};
    source.Get<RotationComponent>().Value = engine::Quaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    source.Get<UIdComponent>().Value = Uid(12);
    source.Get<PrefabComponent>().Value = "MainCamera";
    // The source is a camera, but neither the record nor the entity read back from it may say so:
    // WriteState leaves IsCamera false.
    source.Get<CameraComponent>();
    SaveState record;
    record.WriteState(source);
    EXPECT_EQ(record.Prefab, std::optional<std::string>("MainCamera"));
    EXPECT_FALSE(record.IsCamera);

    const Entity copy = world.NewEntity();
    record.ReadState(copy);
    EXPECT_TRUE(copy.Get<TimerComponent>().Value.Equals(Timer(2, 5, 0)));
    EXPECT_EQ(copy.Get<PositionComponent>().Value, source.Get<PositionComponent>().Value);
    EXPECT_EQ(copy.Get<RotationComponent>().Value, source.Get<RotationComponent>().Value);
    EXPECT_EQ(copy.Get<UIdComponent>().Value, Uid(12));
    EXPECT_TRUE(copy.Has<EventAddComponent<PrefabComponent>>()) << "so the view is spawned";
    EXPECT_FALSE(copy.Has<CameraComponent>());

    // Only the identifier is set, and its value 0 still counts as present. Fields without a value
    // must not add their component, so the entity ends up without a prefab or a position.
    SaveState bare;
    bare.Uid = Uid(0);
    const Entity plain = world.NewEntity();
    bare.ReadState(plain);
    EXPECT_TRUE(plain.Has<UIdComponent>());
    EXPECT_FALSE(plain.Has<PrefabComponent>());
    EXPECT_FALSE(plain.Has<PositionComponent>());
}

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generator is shared by the whole test program, so it is cleared before each level is
        // built and again afterwards, to leave no count behind for other tests.
        UidGenerator::Clear();
        level.Level.AddStandardMarkers();
    }
    void TearDown() override { UidGenerator::Clear(); }

    fixtures::WorldHarness level;
};

TEST_F(SaveGameTest, ASaveInAFreshLevelWritesOneRecordPerIdentifiedEntity) {
    level.Start();
    // A save is asked for by an entity that carries the event component; the next frame handles
    // it.
    const Entity request = level.World().NewEntity();
    request.Get<SaveGameEventComponent>();

    level.Frame();

    const std::vector<SaveState>& records = level.GameStateService.GetData().SaveState;
    // The twelve records are the entities numbered 0 to 11. The request has no identifier and
    // therefore gets no record.
    ASSERT_EQ(records.size(), 12U);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Uid, std::optional<Uid>(Uid(static_cast<std::int32_t>(i))))
            << "in filter order";
    }
    const SaveState& camera = records[0];
    EXPECT_EQ(camera.Prefab, std::optional<std::string>("MainCamera"));
    EXPECT_TRUE(camera.Position.has_value());
    EXPECT_TRUE(camera.Rotation.has_value());
    EXPECT_FALSE(camera.Timer.has_value());
    EXPECT_TRUE(records[1].Timer.has_value()) << "the timer's clock";
    EXPECT_FALSE(records[1].Prefab.has_value());
    const SaveState& rope = records[4];
    EXPECT_TRUE(!rope.Prefab && !rope.Timer && !rope.Rotation && !rope.Position)
        << "a rope keeps only its identifier";
    ASSERT_TRUE(level.Dao.Load().has_value());
    EXPECT_EQ(*level.Dao.Load(), level.GameStateService.GetData()) << "handed to the store";
    EXPECT_FALSE(level.World().IsAlive(request)) << "the request was all it carried";
}

TEST_F(SaveGameTest, TwoRequestsInOneRunSaveTwiceTheSameSnapshot) {
    // This test builds its own small world and uses the fixture only for clearing the generator.
    // Three entities have identifiers and two are requests, so each of the two saves must hold 3
    // records, not 5, and the first save must not change what the second one sees.
    CountingDao dao;
    GameStateService service(dao);
    kit::ecs::World world;
    kit::ecs::SystemGroup group(world);
    SaveGameSystem save(service);
    group.Add(save);
    group.Init();
    for (int i = 0; i < 3; ++i) {
        world.NewEntity().Get<UIdComponent>().Value = Uid(i);
    }
    world.NewEntity().Get<SaveGameEventComponent>();
    world.NewEntity().Get<SaveGameEventComponent>();

    group.Run();

    ASSERT_EQ(dao.Saved.size(), 2U);
    EXPECT_EQ(dao.Saved[0], dao.Saved[1]);
    EXPECT_EQ(dao.Saved[0].SaveState.size(), 3U);
}

TEST_F(SaveGameTest, ARestoredCameraAndCutterAreSpawnedFromTheirTemplatesInFrameOne) {
    // The camera record names no prefab, while the cutter record does; both entities must still
    // get a view from their template.
    SaveState camera;
    camera.Uid = Uid(0);
    camera.Position = engine::Vector3{0.0f, 5.0f, -10.0f};
    SaveState cutter;
    cutter.Uid = Uid(2);
    cutter.Prefab = "Cutter";
    // The records have to be in the service before Start, because the level set-up reads them
    // while it builds the entities.
    level.GameStateService.GetData().SaveState = {camera, cutter};
    level.Start();

    level.Frame();

    for (const int uid : {0, 2}) {
        const Entity restored = EcsExtensions::GetEntityWithUid(level.World(), Uid(uid));
        ASSERT_TRUE(restored.Has<LinkComponent>()) << uid;
        EXPECT_NE(restored.Get<LinkComponent>().View.Get(), nullptr) << "spawned in frame one";
    }
    EXPECT_TRUE(EcsExtensions::GetEntityWithUid(level.World(), Uid(0)).Has<CameraComponent>());
}

TEST_F(SaveGameTest, ASnapshotTheLevelSavedFitsTheNextBuildOfIt) {
    level.Start();
    level.World().NewEntity().Get<SaveGameEventComponent>();
    level.Frame();
    // Taken as a copy, so the edits below do not reach the snapshot held by the first level's
    // service.
    GameState saved = level.GameStateService.GetData();
    ASSERT_EQ(saved.SaveState.size(), 12U);
    // These two values differ from what a fresh level holds, so finding them in the second level
    // proves that the records were applied. Record 1 is the timer and record 2 the cutter, as
    // records lie in the order of their identifiers.
    saved.SaveState[1].Timer = Timer(0, 30, 0);
    saved.SaveState[2].Position = engine::Vector3{1.0f, 2.0f, 0.0f};

    UidGenerator::Clear();
    fixtures::WorldHarness again;
    again.Level.AddStandardMarkers();
    again.GameStateService.GetData() = saved;
    // Starts listening before the build, since a snapshot that does not fit is reported by a
    // warning during Start.
    engine::LogCapture log;
    again.Start();

    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 0U)
        << ::testing::PrintToString(log.Texts(engine::ELogLevel::Warning));
    EXPECT_EQ(EcsExtensions::GetEntityWithUid(again.World(), Uid(1)).Get<TimerComponent>().Value,
              Timer(0, 30, 0));
    EXPECT_EQ(EcsExtensions::GetEntityWithUid(again.World(), Uid(2)).Get<PositionComponent>().Value,
              (engine::Vector3{1.0f, 2.0f, 0.0f}));
    // The snapshot is used up by the build, so a later one would not apply it again.
    EXPECT_TRUE(again.GameStateService.GetData().SaveState.empty());
}

}  // namespace
}  // namespace game
