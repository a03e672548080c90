// Level_1 started directly and played from input files, as a replay or a bot plays it: one drag
// wins, one loses, and no drag leaves the figure hanging.

#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"
#include "game/world/Components.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using game::EGameStage;

// Holds one game that starts in Level_1 and takes its input from the named file, so a test only
// advances frames and reads state.
class Level1Replay {
public:
    explicit Level1Replay(const std::string& input) : game(Options(input)) {}

    // Static because the constructor's initializer calls it before any member exists. "direct-win"
    // becomes SNIPFALL_E2E_INPUTS/direct-win.json.
    static app::Options Options(const std::string& input) {
        app::Options o = HeadlessOptions(Data().Path(), "Level_1");
        o.InputFile = std::string(SNIPFALL_E2E_INPUTS) + "/" + input + ".json";
        return o;
    }
    // One folder for all replays in the process, created on first use. As a static it outlives
    // every Game that writes into it.
    static const ScratchData& Data() {
        static const ScratchData data("level1-replay");
        return data;
    }

    kit::ecs::Entity Player() {
        return game::EcsExtensions::GetEntity<game::PlayerComponent>(
            game.Level().Resolve<kit::ecs::World>());
    }
    engine::Vector3 FigureAt() {
        return game::LinkedView<game::RagdollView>(Player().Get<game::LinkComponent>())
            .GetTransform()
            .Position();
    }

    Game game;
};

TEST(Level1ReplayTest, TheWinningDragCompletesTheLevelWithItsReward) {
    Level1Replay replay("direct-win");
    ASSERT_TRUE(replay.game.RunUntil([&] { return replay.game.Stage() == EGameStage::Complete; },
                                     600));
    EXPECT_EQ(replay.Player().Get<game::ImpactComponent>().Value, 500);
    // The stage changes before the window is checked, so two more frames let the interface follow
    // it.
    replay.game.Frames(2);
    EXPECT_EQ(replay.game.TopLevelWindow(), "LevelComplete");
}

TEST(Level1ReplayTest, TheLosingDragDropsTheFigureIntoTheDeathZone) {
    Level1Replay replay("direct-lose");
    ASSERT_TRUE(
        replay.game.RunUntil([&] { return replay.game.Stage() == EGameStage::Lose; }, 600));
    // A win leaves an ImpactComponent holding the reward on the player; after a loss there must be
    // none.
    EXPECT_FALSE(replay.Player().Has<game::ImpactComponent>());
    replay.game.Frames(2);
    EXPECT_EQ(replay.game.TopLevelWindow(), "GameOver");
}

TEST(Level1ReplayTest, WithoutADragTheFigureHangsForAMinute) {
    Level1Replay replay("direct-none");
    replay.game.Frames(120);
    ASSERT_EQ(replay.game.Stage(), EGameStage::Play);
    // Taken after 120 frames, so the later distance measures drift from rest and not the first
    // drop onto the ropes.
    const engine::Vector3 settled = replay.FigureAt();
    // 3600 frames, a minute at 60 frames per second.
    replay.game.Frames(60 * 60);
    EXPECT_EQ(replay.game.Stage(), EGameStage::Play);
    EXPECT_LT(engine::Vector3::Distance(replay.FigureAt(), settled), 0.3f);
    EXPECT_EQ(replay.game.TopLevelWindow(), "GetType");
}

}  // namespace
}  // namespace app::testing
