// The level set-up: the stage entity, then one entity per scene marker plus the camera, the timer
// and the cutter, with identifiers in creation order; a stored snapshot goes on top of that.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/SceneRuntime.h"
#include "game/storage/DaoEmpty.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameInitializeSystem.h"
#include "game/world/GameStateService.h"
#include "game/world/PrefabsBase.h"
#include "game/world/UidGenerator.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"
#include "tests/game/world/fixtures/LevelScene.h"

namespace game {
namespace {

using kit::ecs::Entity;

// Templates by name, each a bare object: the set-up only asks whether a name is known.
class NamedTemplates : public IPrefabsBase {
public:
    // The objects are created in the runtime's template scene and only pointed to from here, so
    // the runtime has to outlive this class.
    explicit NamedTemplates(engine::SceneRuntime& runtime) {
        for (const char* name : {"MainCamera", "Cutter"}) {
            _objects.push_back(&engine::GameObject::Create(runtime.TemplateScene(), name));
        }
    }
    // An unknown name is an error here, whereas Find answers it with null; code that only wants to
    // test a name has to use Find.
    const engine::GameObject& Get(const std::string& name) const override {
        if (const engine::GameObject* found = Find(name)) {
            return *found;
        }
        throw std::runtime_error("no template " + name);
    }
    const engine::GameObject* Find(const std::string& name) const override {
        for (const engine::GameObject* object : _objects) {
            if (object->Name() == name) {
                return object;
            }
        }
        return nullptr;
    }

private:
    std::vector<engine::GameObject*> _objects;
};

// Holds all that the set-up system needs, but does not run it. A test first adds its markers and,
// if it wants them, stored records, and then calls Init, which builds the entities. No frame is
// run, so the checks see the world just as the set-up left it.
class LevelSetupTest : public ::testing::Test {
protected:
    // Identifiers come from a counter shared by the whole program; clearing it on both sides keeps
    // one test's numbers from leaking into another.
    void SetUp() override { UidGenerator::Clear(); }
    void TearDown() override { UidGenerator::Clear(); }

    // Kept apart from SetUp because the set-up reads the scene and the snapshot during Init, so
    // both must be complete by then.
    void Init() {
        group.Add(setup);
        group.Init();
    }
    Entity WithUid(int uid) { return EcsExtensions::GetEntityWithUid(world, Uid(uid)); }
    // Has is asked first because Get adds a component that is not there; asking Get alone would
    // change the entity under test.
    static bool LinkedTo(Entity entity, const ILinkable* view) {
        return entity.Has<LinkComponent>() && entity.Get<LinkComponent>().View == view;
    }
    // True only if the component is there together with its add event, which is what systems that
    // react to new components look for. A component set without the event fails this check.
    template <typename T>
    static bool Fired(Entity entity) {
        return entity.Has<T>() && entity.Has<EventAddComponent<T>>();
    }

    // The order of these members is the order in which they are built: the level and the templates
    // need the runtime, the state needs the dao, the group needs the world, and the set-up needs
    // the state, the runtime and the templates.
    engine::SceneRuntime runtime;
    fixtures::LevelScene level{runtime};
    DaoEmpty<GameState> dao{"gameState"};
    GameStateService state{dao};
    kit::ecs::World world;
    kit::ecs::SystemGroup group{world};
    NamedTemplates templates{runtime};
    GameInitializeSystem setup{state, runtime, templates};
};

TEST_F(LevelSetupTest, AFreshLevelNumbersItsEntitiesInCreationOrder) {
    level.AddStandardMarkers();
    Init();

    struct Row {
        int Uid;
        const char* What;
        std::function<bool(Entity)> Check;
    };
    // The numbers follow creation: the camera, timer and cutter take 0 to 2 without any marker,
    // then come the death zone, ropes, bands, figure and tower. Stored snapshots are matched by
    // these numbers, so a change in the order would point old records at other entities.
    const std::vector<Row> rows = {
        {0, "camera",
         [](Entity e) {
             // No LinkComponent is expected yet: the camera's view comes from its template in a
             // later frame, while entities made from markers are linked at once.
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
             // The figure carries two components, so it is found both as the ragdoll and as the
             // player.
             return e.Has<RagdollComponent>() && e.Has<PlayerComponent>() &&
                    LinkedTo(e, level.Ragdoll);
         }},
        {11, "tower",
         [&](Entity e) { return Fired<TowerComponent>(e) && LinkedTo(e, level.Towers[0]); }},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message, as the check itself only reports false.
        SCOPED_TRACE(row.What);
        const Entity entity = WithUid(row.Uid);
        // Stops at a missing entity, because the checks below would otherwise read components from
        // a null one.
        ASSERT_FALSE(entity.IsNull());
        EXPECT_TRUE(row.Check(entity));
    }
    // Twelve rows and the stage entity make 13, so an extra entity without an identifier would
    // also be noticed.
    EXPECT_EQ(world.GetAliveCount(), rows.size() + 1) << "and the stage entity";
    // The numbers 0 to 11 are taken, so the next free one is 12.
    EXPECT_EQ(UidGenerator::Next(), Uid(12));
}

TEST_F(LevelSetupTest, TheStageEntityComesFirstWithStartAndNoIdentifier) {
    level.AddStandardMarkers();
    Init();
    const Entity stage = EcsExtensions::GetGameStage(world);
    // Index 0 is the place in the world and not an identifier: the stage is made before the
    // camera, yet the camera is the one that gets identifier 0.
    EXPECT_EQ(stage.GetIndex(), 0U) << "the first entity made";
    EXPECT_EQ(stage.Get<GameStageComponent>().Value, EGameStage::Start);
    EXPECT_FALSE(stage.Has<UIdComponent>());
}

TEST_F(LevelSetupTest, ViewsLearnTheirEntityAndOnlyCluesSeeTheirLinkFirst) {
    level.AddStandardMarkers();
    // The standard markers use the numbers up to 11, and clues are handled last, so this one
    // becomes 12.
    auto& clue = level.Add<fixtures::ClueMarker>("Clue");
    Init();
    EXPECT_EQ(level.Ropes[1]->Linked(), WithUid(5));
    // Exactly one call to Link; a marker linked twice could be left pointing at a different
    // entity.
    EXPECT_EQ(level.Ropes[1]->Links, 1);
    // A rope or band is told its entity before the LinkComponent is there, so its Link must not
    // rely on that component.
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
    // The false makes the marker inactive. Skipped markers use up no number: the live rope is 4,
    // the hidden band 5, the figure 6, Tower2 7 and the hidden clue 8, with nothing set aside for
    // Rope2 or Tower1.
    auto& deadRope = level.Add<fixtures::RopeMarker>("Rope2", false);
    auto& hiddenBand = level.Add<fixtures::BandMarker>("Band1", false);
    level.Add<fixtures::RagdollMarker>("Ragdoll");
    auto& hiddenTower = level.Add<fixtures::TowerMarker>("Tower1", false);
    auto& liveTower = level.Add<fixtures::TowerMarker>("Tower2");
    auto& hiddenClue = level.Add<fixtures::ClueMarker>("Clue", false);
    Init();

    EXPECT_TRUE(LinkedTo(WithUid(4), &liveRope));
    EXPECT_TRUE(LinkedTo(WithUid(5), &hiddenBand));
    EXPECT_TRUE(WithUid(6).Has<RagdollComponent>());
    EXPECT_TRUE(LinkedTo(WithUid(7), &liveTower));
    EXPECT_TRUE(LinkedTo(WithUid(8), &hiddenClue));
    // No call to Link at all: a skipped marker never learns of an entity.
    EXPECT_EQ(deadRope.Links, 0);
    EXPECT_EQ(hiddenTower.Links, 0);
    EXPECT_EQ(world.GetFilter<kit::ecs::Include<RopeComponent>>().GetEntitiesCount(), 1U);
}

TEST_F(LevelSetupTest, OnlyTheFirstActiveFigureAndDeathZoneAreLinked) {
    // The inactive zone is added first, so taking simply the first zone found would fail. With no
    // ropes or bands in this level, the figure follows the zone directly as number 4.
    level.Add<fixtures::DeathZoneMarker>("HiddenZone", false);
    auto& zone = level.Add<fixtures::DeathZoneMarker>("Zone");
    auto& spareZone = level.Add<fixtures::DeathZoneMarker>("SpareZone");
    auto& figure = level.Add<fixtures::RagdollMarker>("Figure");
    auto& spareFigure = level.Add<fixtures::RagdollMarker>("SpareFigure");
    Init();
    EXPECT_TRUE(LinkedTo(WithUid(3), &zone));
    EXPECT_TRUE(LinkedTo(WithUid(4), &figure));
    // The sum is zero only if neither spare marker was linked.
    EXPECT_EQ(spareZone.Links + spareFigure.Links, 0);
}

TEST_F(LevelSetupTest, ALevelWithoutAFigureOrDeathZoneFailsWithTheMissingKind) {
    level.Add<fixtures::DeathZoneMarker>("Zone");
    // The zone is active and the figure is not, so the error has to name the ragdoll and not the
    // death zone.
    level.Add<fixtures::RagdollMarker>("Figure", false);
    group.Add(setup);
    try {
        group.Init();
        // Reached only if Init did not throw. FAIL records a failure and returns without throwing,
        // so the handler below does not catch it.
        FAIL() << "the set-up needs an active figure";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("has no active ragdoll view"));
    }
}

TEST_F(LevelSetupTest, ASnapshotGoesOnTopOfTheFreshLevelAndIsRemoved) {
    level.AddStandardMarkers();
    // Three records for a level of twelve identified entities: the camera with a new placement,
    // the timer with a new clock and a rope with nothing but its identifier. Entities without a
    // record must keep their fresh state.
    SaveState camera;
    camera.Prefab = "MainCamera";
    camera.Position = engine::Vector3{1.0f, 2.0f, 3.0f};
    camera.Rotation = engine::Quaternion::Euler(10.0f, 0.0f, 0.0f);
    camera.Uid = Uid(0);
    SaveState timer;
    timer.Timer = Timer(0, 30, 0);
    timer.Uid = Uid(1);
    SaveState rope;
    rope.Uid = Uid(4);
    state.GetData().SaveState = {camera, timer, rope};
    // The snapshot is put in the store as well as in the service, so that the test can see it
    // vanish from both.
    dao.Save(state.GetData());
    engine::LogCapture log;

    Init();

    // Still 13, as in a level without a snapshot: records change the entities already built and do
    // not add their own.
    EXPECT_EQ(world.GetAliveCount(), 13U) << "the stage entity and the twelve of a fresh level";
    EXPECT_EQ(EcsExtensions::GetGameStage(world).Get<GameStageComponent>().Value,
              EGameStage::Start);
    const Entity restoredCamera = WithUid(0);
    EXPECT_TRUE(Fired<CameraComponent>(restoredCamera)) << "a camera as when spawned normally";
    EXPECT_TRUE(Fired<PrefabComponent>(restoredCamera));
    EXPECT_EQ(restoredCamera.Get<PositionComponent>().Value, (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(restoredCamera.Get<RotationComponent>().Value,
              engine::Quaternion::Euler(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(WithUid(1).Get<TimerComponent>().Value, Timer(0, 30, 0));
    EXPECT_TRUE(WithUid(4).Has<RopeComponent>());
    EXPECT_TRUE(LinkedTo(WithUid(4), level.Ropes[0])) << "markers are linked as in a fresh level";
    EXPECT_TRUE(LinkedTo(WithUid(10), level.Ragdoll));
    // The cutter has no record, and it is neither dropped nor changed into something else.
    EXPECT_TRUE(WithUid(2).Has<CutterComponent>());
    // Applying records uses up no identifiers, so the next one is 12, as after a fresh build.
    EXPECT_EQ(UidGenerator::Next(), Uid(12));
    EXPECT_TRUE(state.GetData().SaveState.empty()) << "applied once, then removed";
    EXPECT_FALSE(dao.Load().has_value()) << "and gone from the store";
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 0U);
}

TEST_F(LevelSetupTest, TwoBuildsOfALevelNumberTheirEntitiesAlike) {
    level.AddStandardMarkers();
    level.Add<fixtures::ClueMarker>("Clue");
    // Turns each identified entity into a line of its number, its kind and the address of its
    // view. Both builds read the same scene, so equal lines mean that the same marker received the
    // same number, not just the same kind of marker. An entity without a view gets address 0.
    const auto describe = [](kit::ecs::World& built) {
        std::vector<std::string> kinds;
        auto& filter = built.GetFilter<kit::ecs::Include<UIdComponent>>();
        for (std::size_t i = 0; i < filter.GetEntitiesCount(); ++i) {
            const Entity e = filter.GetEntity(i);
            // The first component that matches names the kind; an entity that has none of them
            // shows up as a question mark.
            const char* kind = e.Has<CameraComponent>()      ? "camera"
                               : e.Has<TimerComponent>()     ? "timer"
                               : e.Has<CutterComponent>()    ? "cutter"
                               : e.Has<DeathZoneComponent>() ? "death zone"
                               : e.Has<RopeComponent>()      ? "rope"
                               : e.Has<RopeBandComponent>()  ? "band"
                               : e.Has<RagdollComponent>()   ? "figure"
                               : e.Has<TowerComponent>()     ? "tower"
                               : e.Has<ClueComponent>()      ? "clue"
                                                             : "?";
            const ILinkable* view =
                e.Has<LinkComponent>() ? e.Get<LinkComponent>().View.Get() : nullptr;
            kinds.push_back(filter.Get1(i).Value.ToString() + " " + kind + " " +
                            std::to_string(reinterpret_cast<std::uintptr_t>(view)));
        }
        // Sorted so that the order inside the filter does not matter. The order is that of text
        // and not of numbers, which is enough because both lists are sorted alike.
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    };
    Init();
    const std::vector<std::string> first = describe(world);

    // Identifiers handed out since (another game in the process, a level started without a
    // scene change) do not shift the numbering of the next build.
    for (int i = 0; i < 5; ++i) {
        // The first build used 0 to 12, so these calls take 13 to 17. If the set-up went on from
        // the shared counter, the second build would begin at 18 and no line would match.
        UidGenerator::Next();
    }
    kit::ecs::World again;
    kit::ecs::SystemGroup secondGroup{again};
    // The second set-up has its own world and group but shares the scene, templates and state with
    // the first, so the markers are linked a second time.
    GameInitializeSystem secondSetup{state, runtime, templates};
    secondGroup.Add(secondSetup);
    secondGroup.Init();

    EXPECT_EQ(describe(again), first);
    // Twelve standard entities and the clue; the stage entity has no identifier and is not listed.
    EXPECT_EQ(first.size(), 13U);
}

// One way for a record to be unfit: Spoil changes a record that would otherwise be accepted, and
// Reason is a piece of the warning this must cause.
struct MisfitCase {
    const char* Name;
    std::function<void(SaveState&)> Spoil;
    const char* Reason;
};

// Joins the level fixture with a parameter, so every case gets its own world, store and cleared
// generator.
class LevelSnapshotMisfitTest : public LevelSetupTest,
                                public ::testing::WithParamInterface<MisfitCase> {};

TEST_P(LevelSnapshotMisfitTest, IsSetAsideWithOneWarningAndTheLevelIsFresh) {
    level.AddStandardMarkers();
    // A good record placed ahead of the bad one. If records were applied while they were being
    // checked, the timer would already show its new clock when the second record is refused; all
    // of them must be checked before any is used.
    SaveState timer;
    timer.Uid = Uid(1);
    timer.Timer = Timer(0, 30, 0);
    // Fits the camera as it stands, with identifier 0 and a finite position, so the warning can
    // only come from what Spoil does to it.
    SaveState record;
    record.Uid = Uid(0);
    record.Position = engine::Vector3{4.0f, 5.0f, 6.0f};
    GetParam().Spoil(record);
    state.GetData().SaveState = {timer, record};
    dao.Save(state.GetData());
    engine::LogCapture log;

    Init();

    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1U);
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, GetParam().Reason))
        << ::testing::PrintToString(log.Texts(engine::ELogLevel::Warning));
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0U);
    EXPECT_EQ(WithUid(1).Get<TimerComponent>().Value, Timer::Zero()) << "no record is used";
    EXPECT_EQ(WithUid(0).Get<PositionComponent>().Value, engine::Vector3::Zero());
    EXPECT_EQ(WithUid(0).Get<PrefabComponent>().Value, "MainCamera");
    // The level is built in full all the same: a refused snapshot costs the saved progress but no
    // entity.
    EXPECT_EQ(world.GetAliveCount(), 13U);
    EXPECT_TRUE(state.GetData().SaveState.empty());
    EXPECT_FALSE(dao.Load().has_value());
}

// The last argument turns each Name into part of the test's name, so the names must be unique and
// use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelSnapshotMisfitTest,
    ::testing::Values(
        MisfitCase{"UnknownUid", [](SaveState& r) { r.Uid = Uid(99); }, "matches no entity"},
        MisfitCase{"NoUid", [](SaveState& r) { r.Uid.reset(); }, "has no identifier"},
        MisfitCase{"RepeatedUid", [](SaveState& r) { r.Uid = Uid(1); }, "repeats an identifier"},
        MisfitCase{"UnknownTemplate", [](SaveState& r) { r.Prefab = "Nope"; },
                   "unknown template \"Nope\""},
        MisfitCase{"TemplateOnARope",
                   [](SaveState& r) {
                       // Identifier 4 is the first rope. Its position is taken out so that the
                       // template is the only thing left to object to.
                       r.Uid = Uid(4);
                       r.Position.reset();
                       r.Prefab = "Cutter";
                   },
                   "is not spawned from a template"},
        MisfitCase{"ClockOnTheCamera", [](SaveState& r) { r.Timer = Timer(1, 0, 0); },
                   "its entity has none"},
        MisfitCase{"PlacementOfTheFigure", [](SaveState& r) { r.Uid = Uid(10); },
                   "placed by its scene view"},
        MisfitCase{"NotANumber",
                   [](SaveState& r) {
                       // A NaN compares unequal even to itself, so it has to be looked for
                       // explicitly; an ordinary comparison would not reveal it.
                       r.Position = engine::Vector3{std::nanf(""), 0.0f, 0.0f};
                   },
                   "not a finite number"},
        MisfitCase{"ClockOnTheCutter",
                   [](SaveState& r) {
                       // The clock is out of range too, but the expected reason is that the cutter
                       // has no clock: that the field belongs to the entity is decided before its
                       // values are looked at.
                       r.Uid = Uid(2);
                       r.Position.reset();
                       r.Timer = Timer(0, 0, 1000000);
                   },
                   "its entity has none"}),
    [](const ::testing::TestParamInfo<MisfitCase>& info) { return std::string(info.param.Name); });

// Clock fields outside a running clock are refused on read, before any arithmetic on them.
class StoredClockTest : public LevelSetupTest, public ::testing::WithParamInterface<Timer> {};

// The record belongs to the timer and holds nothing but the clock, so its fields are the only
// possible cause of the warning.
TEST_P(StoredClockTest, OutOfRangeFieldsAreRefused) {
    level.AddStandardMarkers();
    SaveState timer;
    timer.Uid = Uid(1);
    timer.Timer = GetParam();
    state.GetData().SaveState = {timer};
    engine::LogCapture log;

    Init();

    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "outside 0-23 hours"));
    // The clock stays at zero; a bad field is neither clamped to the nearest limit nor carried
    // over into the next one.
    EXPECT_EQ(WithUid(1).Get<TimerComponent>().Value, Timer::Zero());
}

// Covers each field just past its upper limit (24 in the last, 60 in the other two) and just below
// zero. The large values, up to the highest a signed 32-bit integer can hold, would overflow if
// the fields were multiplied or added before being checked.
INSTANTIATE_TEST_SUITE_P(Fields, StoredClockTest,
                         ::testing::Values(Timer(0, 0, 1000000), Timer(0, 0, 24), Timer(60, 0, 0),
                                           Timer(0, 60, 0), Timer(0, -1, 0), Timer(-1, 0, 0),
                                           Timer(0, 0, -1),
                                           Timer(2147483647, 2147483647, 2147483647)));

}  // namespace
}  // namespace game
