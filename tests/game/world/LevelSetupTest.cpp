// The level set-up: the stage entity, then either the snapshot's entities or one entity per
// scene marker plus the camera, the timer and the cutter, with identifiers in creation order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/scene/SceneRuntime.h"
#include "game/world/Components.h"
#include "game/storage/DaoEmpty.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameInitializeSystem.h"
#include "game/world/GameStateService.h"
#include "game/world/UidGenerator.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"
#include "tests/game/world/fixtures/LevelScene.h"

namespace game {
namespace {

using kit::ecs::Entity;

// Runs the level set-up as the single system of a group and inspects the entities it leaves. Each
// test first places markers in the scene or records in the game-state service, then calls Init,
// since the set-up does its work during the group's initialisation. A non-empty snapshot replaces
// the markers entirely; otherwise identifiers are drawn from a static generator, which is why it
// is cleared around each test. Because no other system runs, add events raised by the set-up are
// still present when the checks read them.
class LevelSetupTest : public ::testing::Test {
protected:
    void SetUp() override { UidGenerator::Clear(); }
    void TearDown() override { UidGenerator::Clear(); }

    // Call it after the scene and the snapshot are prepared; markers added later would not be seen
    // by the set-up.
    void Init() {
        group.Add(setup);
        group.Init();
    }
    Entity WithUid(int uid) { return EcsExtensions::GetEntityWithUid(world, Uid(uid)); }
    static bool LinkedTo(Entity entity, const ILinkable* view) {
        // Has comes first because Get would add a missing LinkComponent and so change the entity
        // under test.
        return entity.Has<LinkComponent>() && entity.Get<LinkComponent>().View == view;
    }
    template <typename T>
    static bool Fired(Entity entity) {
        // Needs both parts: a component written without its event would go unnoticed by the
        // systems that react to the event.
        return entity.Has<T>() && entity.Has<EventAddComponent<T>>();
    }

    // Member order matters: level refers to runtime, state to dao, group to world, and setup to
    // state and runtime. Each must be constructed before the member that takes it.
    engine::SceneRuntime runtime;
    fixtures::LevelScene level{runtime};
    DaoEmpty<GameState> dao{"gameState"};
    GameStateService state{dao};
    kit::ecs::World world;
    kit::ecs::SystemGroup group{world};
    GameInitializeSystem setup{state, runtime};
};

TEST_F(LevelSetupTest, AFreshLevelNumbersItsEntitiesInCreationOrder) {
    level.AddStandardMarkers();
    Init();

    struct Row {
        int Uid;
        const char* What;
        // A std::function lets plain lambdas and lambdas that capture the fixture share one table.
        std::function<bool(Entity)> Check;
    };
    // Camera, timer and cutter take 0 to 2 whatever the scene holds. The markers follow by kind,
    // so a change in the set-up's order shifts the numbers of all later rows.
    const std::vector<Row> rows = {
        {0, "camera",
         [](Entity e) {
             // The camera's view is not in the scene. It is requested through the prefab event, so
             // at this point there must be no link yet.
             return Fired<CameraComponent>(e) && Fired<PrefabComponent>(e) &&
                    e.Get<PrefabComponent>().Value == "MainCamera" &&
                    e.Get<PositionComponent>().Value == engine::Vector3::Zero() &&
                    e.Get<RotationComponent>().Value ==
                        engine::Quaternion::Euler(47.0f, 0.0f, 0.0f) &&
                    !e.Has<LinkComponent>();
         }},
        {1, "timer",
         [](Entity e) {
             return e.Has<TimerComponent>() && e.Get<TimerComponent>().Value.ToFloat() == 0.0f;
         }},
        {2, "cutter",
         [](Entity e) {
             // The expected rotation has four zero components, which is not the identity
             // quaternion, whose w is 1.
             return e.Has<CutterComponent>() && Fired<PrefabComponent>(e) &&
                    e.Get<PrefabComponent>().Value == "Cutter" &&
                    e.Get<RotationComponent>().Value == engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
         }},
        {3, "death zone",
         [&](Entity e) { return Fired<DeathZoneComponent>(e) && LinkedTo(e, level.DeathZone); }},
        {4, "rope 1",
         [&](Entity e) { return e.Has<RopeComponent>() && LinkedTo(e, level.Ropes[0]); }},
        {5, "rope 2",
         [&](Entity e) { return e.Has<RopeComponent>() && LinkedTo(e, level.Ropes[1]); }},
        {6, "rope 3",
         [&](Entity e) { return e.Has<RopeComponent>() && LinkedTo(e, level.Ropes[2]); }},
        {7, "band 1",
         [&](Entity e) { return e.Has<RopeBandComponent>() && LinkedTo(e, level.Bands[0]); }},
        {8, "band 2",
         [&](Entity e) { return e.Has<RopeBandComponent>() && LinkedTo(e, level.Bands[1]); }},
        {9, "band 3",
         [&](Entity e) { return e.Has<RopeBandComponent>() && LinkedTo(e, level.Bands[2]); }},
        {10, "figure",
         [&](Entity e) {
             // Both components sit on one entity: the figure is also the player and uses a single
             // identifier.
             return e.Has<RagdollComponent>() && e.Has<PlayerComponent>() &&
                    LinkedTo(e, level.Ragdoll);
         }},
        {11, "tower",
         [&](Entity e) { return Fired<TowerComponent>(e) && LinkedTo(e, level.Towers[0]); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        const Entity entity = WithUid(row.Uid);
        // Stops at a missing entity, because the checks below would read components through a null
        // handle.
        ASSERT_FALSE(entity.IsNull());
        EXPECT_TRUE(row.Check(entity));
    }
    // Twelve rows and the stage entity make 13, so an extra entity without an identifier would
    // show up here.
    EXPECT_EQ(world.GetAliveCount(), rows.size() + 1) << "and the stage entity";
    // The rows used 0 to 11. Getting 12 next shows that no number was drawn and dropped, not even
    // for the stage entity.
    EXPECT_EQ(UidGenerator::Next(), Uid(12));
}

TEST_F(LevelSetupTest, TheStageEntityComesFirstWithStartAndNoIdentifier) {
    level.AddStandardMarkers();
    Init();
    const Entity stage = EcsExtensions::GetGameStage(world);
    EXPECT_EQ(stage.GetIndex(), 0U) << "the first entity made";
    EXPECT_EQ(stage.Get<GameStageComponent>().Value, EGameStage::Start);
    EXPECT_FALSE(stage.Has<UIdComponent>());
}

TEST_F(LevelSetupTest, ViewsLearnTheirEntityAndOnlyCluesSeeTheirLinkFirst) {
    level.AddStandardMarkers();
    // Clues are numbered last: the standard markers end at 11, so this one gets 12 although it is
    // a scene object like the others.
    auto& clue = level.Add<fixtures::ClueMarker>("Clue");
    Init();
    EXPECT_EQ(level.Ropes[1]->Linked(), WithUid(5));
    EXPECT_EQ(level.Ropes[1]->Links, 1);
    // Tells whether the entity already had its LinkComponent when Link was called. For ropes and
    // bands the call comes first, so their Link must not rely on that component.
    EXPECT_FALSE(level.Ropes[1]->SawLinkComponent);
    EXPECT_FALSE(level.Bands[0]->SawLinkComponent);
    EXPECT_EQ(clue.Linked(), WithUid(12));
    EXPECT_TRUE(clue.SawLinkComponent) << "a clue's LinkComponent is set before its Link";
    EXPECT_TRUE(WithUid(12).Has<ClueComponent>());
    EXPECT_TRUE(LinkedTo(WithUid(12), &clue));
}

TEST_F(LevelSetupTest, InactiveBandsAndCluesGetEntitiesInactiveRopesAndTowersDoNot) {
    level.Add<fixtures::DeathZoneMarker>("DeathZone");
    auto& liveRope = level.Add<fixtures::RopeMarker>("Rope1");
    // The inactive rope must not draw a number either, or the band below would get 6 instead of 5.
    auto& deadRope = level.Add<fixtures::RopeMarker>("Rope2", false);
    auto& hiddenBand = level.Add<fixtures::BandMarker>("Band1", false);
    level.Add<fixtures::RagdollMarker>("Ragdoll");
    auto& hiddenTower = level.Add<fixtures::TowerMarker>("Tower1", false);
    auto& liveTower = level.Add<fixtures::TowerMarker>("Tower2");
    auto& hiddenClue = level.Add<fixtures::ClueMarker>("Clue", false);
    Init();

    // With 0 to 2 for camera, timer and cutter and 3 for the zone, the live rope gets 4, the
    // hidden band 5, the figure 6, the live tower 7 and the hidden clue 8.
    EXPECT_TRUE(LinkedTo(WithUid(4), &liveRope));
    EXPECT_TRUE(LinkedTo(WithUid(5), &hiddenBand));
    EXPECT_TRUE(WithUid(6).Has<RagdollComponent>());
    EXPECT_TRUE(LinkedTo(WithUid(7), &liveTower));
    EXPECT_TRUE(LinkedTo(WithUid(8), &hiddenClue));
    EXPECT_EQ(deadRope.Links, 0);
    EXPECT_EQ(hiddenTower.Links, 0);
    // Counts ropes directly, so a rope entity made without an identifier would be noticed too.
    EXPECT_EQ(world.GetFilter<kit::ecs::Include<RopeComponent>>().GetEntitiesCount(), 1U);
}

TEST_F(LevelSetupTest, OnlyTheFirstActiveFigureAndDeathZoneAreLinked) {
    // Placed first on purpose: a set-up that took the first zone without checking that it is
    // active would link this one.
    level.Add<fixtures::DeathZoneMarker>("HiddenZone", false);
    auto& zone = level.Add<fixtures::DeathZoneMarker>("Zone");
    auto& spareZone = level.Add<fixtures::DeathZoneMarker>("SpareZone");
    auto& figure = level.Add<fixtures::RagdollMarker>("Figure");
    auto& spareFigure = level.Add<fixtures::RagdollMarker>("SpareFigure");
    Init();
    EXPECT_TRUE(LinkedTo(WithUid(3), &zone));
    // The figure gets 4 right after the zone's 3 because this scene has no ropes or bands, and the
    // spare zone takes no number.
    EXPECT_TRUE(LinkedTo(WithUid(4), &figure));
    EXPECT_EQ(spareZone.Links + spareFigure.Links, 0);
}

TEST_F(LevelSetupTest, ALevelWithoutAFigureOrDeathZoneFailsWithTheMissingKind) {
    level.Add<fixtures::DeathZoneMarker>("Zone");
    // An inactive figure counts as missing. The zone is active, so the failure can be traced to
    // the figure alone.
    level.Add<fixtures::RagdollMarker>("Figure", false);
    group.Add(setup);
    // Written as a try block so the message can be checked as well as the type; an exception of
    // another type is not caught and fails the test.
    try {
        group.Init();
        FAIL() << "the set-up needs an active figure";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("has no active ragdoll view"));
    }
}

TEST_F(LevelSetupTest, ASnapshotIsRestoredInsteadOfTheMarkers) {
    // The scene is fully populated, so the checks below show that the markers are ignored, not
    // that there were none.
    level.AddStandardMarkers();
    SaveState camera;
    camera.Prefab = "MainCamera";
    camera.Position = engine::Vector3{1.0f, 2.0f, 3.0f};
    camera.Rotation = engine::Quaternion::Euler(10.0f, 0.0f, 0.0f);
    camera.Uid = Uid(0);
    SaveState timer;
    timer.Timer = Timer(1, 30, 0);
    timer.Uid = Uid(1);
    SaveState rope;
    // Just an identifier, as a save writes for a rope. Nothing in such a record says what kind of
    // entity it was, so no RopeComponent comes back.
    rope.Uid = Uid(4);
    state.GetData().SaveState = {camera, timer, rope};

    Init();

    // One stage entity and three records make 4; linking the standard markers as well would add
    // more.
    EXPECT_EQ(world.GetAliveCount(), 4U) << "the stage entity and one per record";
    EXPECT_EQ(EcsExtensions::GetGameStage(world).Get<GameStageComponent>().Value,
              EGameStage::Start);
    const Entity restoredCamera = WithUid(0);
    EXPECT_TRUE(Fired<PrefabComponent>(restoredCamera));
    EXPECT_EQ(restoredCamera.Get<PositionComponent>().Value, (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(restoredCamera.Has<CameraComponent>()) << "only what the record mirrors";
    EXPECT_TRUE(WithUid(1).Get<TimerComponent>().Value.Equals(Timer(1, 30, 0)));
    EXPECT_FALSE(WithUid(4).Has<RopeComponent>());
    for (const auto* view : level.Ropes) {
        EXPECT_EQ(view->Links, 0) << "no marker is linked";
    }
    EXPECT_EQ(level.Ragdoll->Links, 0);
    // Restoring writes the recorded 0, 1 and 4 without advancing the generator, so its first draw
    // after a restore is still 0.
    EXPECT_EQ(UidGenerator::Next(), Uid(0)) << "restored identifiers are not reserved";
}

}  // namespace
}  // namespace game
