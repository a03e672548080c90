// The game as a player meets it, in-process and headless: the splash hands over to the saved
// level behind the black screen, the start prompt, play, the pause menu, the level end screens,
// the next level and progress that survives a restart.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/services/AnalyticsEventLog.h"
#include "game/storage/CommonPlayerDataInstaller.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using engine::Vector3;
using game::EGameStage;

// Strokes across Level_1's cutting plane (its camera-facing side is at z = -0.25): from left of
// every rope to between the chest rope and the tower rope cuts the two left ropes, which swings
// the figure onto the tower; from left of every rope to right of every rope drops it.
constexpr float Plane = -0.25f;
const Vector3 LeftOfEverything{-2.6f, 8.2f, Plane};
const Vector3 BetweenChestAndTowerRope{0.6f, 8.2f, Plane};
const Vector3 RightOfEverything{3.2f, 8.2f, Plane};

std::string PlayerData(const ScratchData& data) {
    return data.Read(game::CommonPlayerDataInstaller::FileName);
}

/// The analytics event names in the order they were logged.
std::vector<std::string> Events(const ScratchData& data) {
    std::vector<std::string> names;
    std::istringstream lines(data.Read(std::string(game::AnalyticsEventLog::FILE_NAME)));
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find("\"name\":\"");
        if (at != std::string::npos && line.find("\"client\":\"product\"") != std::string::npos) {
            const auto start = at + 8;
            names.push_back(line.substr(start, line.find('"', start) - start));
        }
    }
    return names;
}

class GameFlowTest : public ::testing::Test {
protected:
    /// Runs until the named level shows its start prompt, past the black screen.
    void ReachStartPrompt(Game& game, const std::string& level) {
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return game.LevelRunning(level) && game.Visible("StartToPlay") &&
                       !game.BlackScreenOpen();
            }))
            << level << " did not show its start prompt";
    }
    void StartPlaying(Game& game, const std::string& level) {
        ReachStartPrompt(game, level);
        game.Tap("StartToPlay");
        ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Play; }, 5));
    }

    ScratchData data{"game-flow"};
};

TEST_F(GameFlowTest, ANewPlayerGoesFromTheSplashBehindTheBlackScreenToLevel1) {
    Game game(HeadlessOptions(data.Path(), "SplashScene"));
    EXPECT_EQ(game.Loading().CurrentScene(), "Level_1") << "asked for at the splash's start";
    ASSERT_NE(game.SceneScope("SplashScene"), nullptr);

    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_1"); }));
    EXPECT_EQ(game.SceneScope("SplashScene"), nullptr) << "the splash ended with its scene";
    EXPECT_EQ(game.TopLevelWindow(), "StartToPlay");
    EXPECT_TRUE(game.BlackScreenOpen()) << "the level starts under the opaque black screen";
    ReachStartPrompt(game, "Level_1");
    EXPECT_EQ(game.Stage(), EGameStage::Start);
}

TEST_F(GameFlowTest, AWinningDragCompletesTheLevelSavesTheRewardAndLeadsToLevel2) {
    Game game(HeadlessOptions(data.Path(), "SplashScene"));
    StartPlaying(game, "Level_1");
    EXPECT_EQ(game.TopLevelWindow(), "GetType");

    game.Drag(LeftOfEverything, BetweenChestAndTowerRope, 24);
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Complete; }, 600));
    ASSERT_TRUE(game.RunUntil([&] { return game.Visible("NextLevel"); }, 120));
    EXPECT_EQ(game.TopLevelWindow(), "LevelComplete");
    EXPECT_EQ(PlayerData(data), R"({"Level":4,"coins":500})");
    EXPECT_EQ(Events(data), (std::vector<std::string>{"level_start", "level_complete"}));

    game.Tap("NextLevel");
    EXPECT_EQ(game.Loading().CurrentScene(), "Level_2");
    game.Tap("NextLevel");  // pressed again while the black screen fades in: no second change
    ReachStartPrompt(game, "Level_2");
    EXPECT_FALSE(game.LevelRunning("Level_1"));
}

TEST_F(GameFlowTest, ThePauseMenuContinuesAndRestarts) {
    Game game(HeadlessOptions(data.Path(), "SplashScene"));
    StartPlaying(game, "Level_1");

    game.Tap("InGameMenuButton");
    game.Frames(50);  // the panels slide in
    EXPECT_EQ(game.Stage(), EGameStage::Pause);
    EXPECT_EQ(game.TopLevelWindow(), "InGameMenu");
    game.Tap("Continue");
    game.Frames(1);
    EXPECT_EQ(game.Stage(), EGameStage::Play);
    EXPECT_EQ(game.TopLevelWindow(), "GetType");

    game.Tap("InGameMenuButton");
    game.Frames(50);
    game.Tap("Restart");
    ASSERT_TRUE(game.RunUntil([&] { return !game.LevelRunning("Level_1"); }))
        << "the old level ends";
    ReachStartPrompt(game, "Level_1");
    EXPECT_EQ(game.Stage(), EGameStage::Start);
}

TEST_F(GameFlowTest, ALossOpensGameOverWhoseRestartReloadsTheLevel) {
    Game game(HeadlessOptions(data.Path(), "SplashScene"));
    StartPlaying(game, "Level_1");

    game.Drag(LeftOfEverything, RightOfEverything, 30);
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Lose; }, 600));
    ASSERT_TRUE(game.RunUntil([&] { return game.Visible("Restart"); }, 120));
    EXPECT_EQ(game.TopLevelWindow(), "GameOver");
    EXPECT_EQ(Events(data), (std::vector<std::string>{"level_start", "level_failed"}));

    game.Tap("Restart");
    ASSERT_TRUE(game.RunUntil([&] { return !game.LevelRunning("Level_1"); }))
        << "the old level ends";
    ReachStartPrompt(game, "Level_1");
}

TEST_F(GameFlowTest, WinningTheLastLevelLoopsBackToLevel6) {
    data.Write(game::CommonPlayerDataInstaller::FileName, R"({"Level":17,"coins":40})");
    // Level_1's layout stands in for the last level: the reward and the advance follow the
    // player data, not the scene.
    Game game(HeadlessOptions(data.Path(), "Level_1"));
    StartPlaying(game, "Level_1");
    game.Drag(LeftOfEverything, BetweenChestAndTowerRope, 24);
    ASSERT_TRUE(game.RunUntil([&] { return game.Visible("NextLevel"); }, 720));
    EXPECT_EQ(PlayerData(data), R"({"Level":8,"coins":540})");
    EXPECT_EQ(Events(data), (std::vector<std::string>{"level_start", "level_complete",
                                                      "last_level_complete"}));
}

TEST_F(GameFlowTest, AProgramStartedAfterAWinStartsInTheSavedLevel) {
    {
        Game game(HeadlessOptions(data.Path(), "SplashScene"));
        StartPlaying(game, "Level_1");
        game.Drag(LeftOfEverything, BetweenChestAndTowerRope, 24);
        ASSERT_TRUE(game.RunUntil([&] { return game.Visible("NextLevel"); }, 720));
    }
    Game again(HeadlessOptions(data.Path(), "SplashScene"));
    EXPECT_EQ(again.Loading().CurrentScene(), "Level_2");
    ReachStartPrompt(again, "Level_2");
}

}  // namespace
}  // namespace app::testing
