// The game playing itself from the splash with stored solutions: a solution recorded from a
// direct start of its level plays the level in the full game too (its frames count from the
// moment the start prompt can be pressed); after a win it goes on to the next level, after a loss
// it restarts, and a level without a solution is left to the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/core/Log.h"
#include "game/storage/CommonPlayerDataInstaller.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

class AutoPlayerTest : public ::testing::Test {
protected:
    /// A game from the splash whose solutions folder holds Level_1.json copied from an e2e input.
    Game& Start(const char* level1Input) {
        std::filesystem::create_directories(solutions);
        if (level1Input != nullptr) {
            std::filesystem::copy_file(
                std::string(SNIPFALL_E2E_INPUTS) + "/" + level1Input + ".json",
                solutions / "Level_1.json", std::filesystem::copy_options::overwrite_existing);
        }
        Options o = HeadlessOptions(data.Path(), "SplashScene");
        o.AutoPlay = true;
        o.Solutions = solutions;
        game.emplace(o);
        return *game;
    }
    const AutoPlayer& Player() { return *game->Host.GetAutoPlayer(); }

    ScratchData data{"autoplay"};
    std::filesystem::path solutions = data.Path() / "solutions";
    std::optional<Game> game;
};

TEST_F(AutoPlayerTest, ASolutionFromADirectStartWinsInTheFullGameAndTheNextLevelFollows) {
    engine::LogCapture log;
    Game& g = Start("direct-win");
    ASSERT_TRUE(g.RunUntil([&] { return g.LevelRunning("Level_2"); }, 3000));
    EXPECT_EQ(Player().Wins(), 1);
    EXPECT_EQ(Player().Losses(), 0);
    EXPECT_EQ(data.Read(game::CommonPlayerDataInstaller::FileName), R"({"Level":4,"coins":500})");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "[AutoPlayer] Playing Level_1"));
    // Level_2 of this test has no solution: it is left in play, which is said once.
    ASSERT_TRUE(g.RunUntil([&] { return g.Stage() == game::EGameStage::Play; }, 600));
    g.Frames(300);
    EXPECT_EQ(g.Stage(), game::EGameStage::Play);
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "No usable solution for Level_2"));
}

TEST_F(AutoPlayerTest, ASolutionThatLosesIsReportedAndTheLevelRestarted) {
    engine::LogCapture log;
    Game& g = Start("direct-lose");
    ASSERT_TRUE(g.RunUntil([&] { return Player().Losses() == 1; }, 3000));
    EXPECT_TRUE(
        log.Contains(engine::ELogLevel::Error, "Level_1 was lost with its stored solution"));
    // The restart reloads Level_1 and plays it again, which loses again.
    ASSERT_TRUE(g.RunUntil([&] { return Player().Losses() == 2; }, 3000));
    EXPECT_EQ(Player().Wins(), 0);
    EXPECT_TRUE(g.LevelRunning("Level_1"));
}

TEST(AutoPlayerShiftTest, EveryEventMovesByTheShiftAndKeepsItsOrder) {
    engine::ScriptedPointerEvent tap{.Frame = 0, .Target = "StartToPlay"};
    engine::ScriptedPointerEvent down{.Frame = 7};
    down.Event.Action = engine::EPointerAction::Down;
    engine::ScriptedPointerEvent up{.Frame = 9};
    up.Event.Action = engine::EPointerAction::Up;
    const engine::InputScript script({tap, down, up});
    const engine::InputScript moved = AutoPlayer::Shifted(script, 140);
    ASSERT_EQ(moved.Events().size(), 3u);
    EXPECT_EQ(moved.Events()[0].Frame, 140);
    EXPECT_EQ(moved.Events()[1].Frame, 147);
    EXPECT_EQ(moved.Events()[2].Frame, 149);
    EXPECT_EQ(moved.Events()[0].Target, "StartToPlay");
    EXPECT_EQ(moved.Events()[1].Event.Action, engine::EPointerAction::Down);
    EXPECT_EQ(moved.Screen(), std::nullopt);
    // A solution read for one screen keeps it, so it still follows a window resized later.
    const engine::InputScript sized({tap, down, up}, engine::ScreenSize{1080, 1920});
    EXPECT_EQ(AutoPlayer::Shifted(sized, 1).Screen(), (engine::ScreenSize{1080, 1920}));
}

}  // namespace
}  // namespace app::testing
