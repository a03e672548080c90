// A stored level snapshot in the data folder when the whole game starts: it is put on top of
// the first level (matched by identifier), the level plays and is won with its stored solution,
// the clock goes on from the saved time, and the snapshot never reaches the next level. One
// that does not fit the level is set aside with one warning and the level plays from its scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameState.h"
#include "game/world/GameStateService.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using game::EGameStage;

// Level_1's own camera (0), timer (1) and cutter (2), moved, with the clock at 30 s.
constexpr const char* FittingSnapshot =
    R"({"SaveState":[{"Prefab":"MainCamera","Rotation":"0.3|0|0|0.9539392","Uid":{},)"
    R"("Position":"0|3|-12"},{"Timer":{"Seconds":30},"Uid":{"_value":1}},)"
    R"({"Prefab":"Cutter","Uid":{"_value":2},"Position":"1|1|0"}]})";

app::Options WithSolution(const ScratchData& data) {
    app::Options o = HeadlessOptions(data.Path(), "Level_1");
    o.InputFile = std::filesystem::path(SNIPFALL_ASSETS) / "levels" / "solutions" / "Level_1.json";
    return o;
}

game::Timer Clock(Game& game) {
    kit::ecs::World& world = game.Level().Resolve<kit::ecs::World>();
    return game::EcsExtensions::GetEntityWithUid(world, game::Uid(1))
        .Get<game::TimerComponent>()
        .Value;
}

game::GameState& SnapshotInMemory(Game& game) {
    return game.Host.Project().Resolve<game::IGameStateService<game::GameState>>().GetData();
}

TEST(SnapshotRestoreTest, AFittingSnapshotIsAppliedOnceAndTheLevelIsWonWithItsSolution) {
    const ScratchData data("snapshot-fits");
    data.Write("gameState", FittingSnapshot);
    engine::LogCapture log;
    Game game(WithSolution(data));

    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_1"); }));
    EXPECT_EQ(Clock(game), game::Timer(0, 30, 0)) << "the saved clock";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "gameState")) << "used once, then removed";
    EXPECT_TRUE(SnapshotInMemory(game).SaveState.empty());

    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Play; }, 600))
        << "START works";
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Complete; }, 900))
        << "the stored solution still wins";
    EXPECT_GT(Clock(game).ToFloat(), 30.0f) << "the clock went on from the saved time";
    EXPECT_LT(Clock(game).ToFloat(), 60.0f);
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 0U)
        << ::testing::PrintToString(log.Texts(engine::ELogLevel::Warning));
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0U)
        << ::testing::PrintToString(log.Texts(engine::ELogLevel::Error));

    // The next level of the run starts from its scene alone.
    game.Frames(2);
    ASSERT_TRUE(game.RunUntil([&] { return game.Visible("NextLevel"); }, 600));
    game.Tap("NextLevel");
    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_2"); }, 900));
    EXPECT_EQ(Clock(game), game::Timer::Zero());
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "gameState"));
}

struct Unfit {
    const char* Name;
    const char* Snapshot;
    const char* Reason;
};

class UnfitSnapshotTest : public ::testing::TestWithParam<Unfit> {};

TEST_P(UnfitSnapshotTest, IsSetAsideWithOneWarningAndTheLevelPlaysFromItsScene) {
    const ScratchData data(std::string("snapshot-unfit-") + GetParam().Name);
    data.Write("gameState", GetParam().Snapshot);
    engine::LogCapture log;
    Game game(WithSolution(data));

    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_1"); }));
    EXPECT_EQ(Clock(game), game::Timer::Zero()) << "nothing of the snapshot is used";
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Complete; }, 900));

    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1U)
        << ::testing::PrintToString(log.Texts(engine::ELogLevel::Warning));
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, GetParam().Reason));
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0U)
        << ::testing::PrintToString(log.Texts(engine::ELogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "gameState"));
    EXPECT_EQ(data.Read("gameState.damaged-1"), GetParam().Snapshot) << "kept for a look";
}

INSTANTIATE_TEST_SUITE_P(
    Snapshots, UnfitSnapshotTest,
    ::testing::Values(Unfit{"UnknownTemplate",
                            R"({"SaveState":[{"Prefab":"Nope","Uid":{},"Position":"0|3|-12"}]})",
                            "unknown template \"Nope\""},
                      Unfit{"UnknownUid",
                            R"({"SaveState":[{"Timer":{"Seconds":5},"Uid":{"_value":4000}}]})",
                            "matches no entity"},
                      Unfit{"CameraAsCutter", R"({"SaveState":[{"Prefab":"Cutter","Uid":{}}]})",
                            "another kind of view"}),
    [](const ::testing::TestParamInfo<Unfit>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace app::testing
