// The game-over screen.

#include <gtest/gtest.h>

#include "tests/game/screens/level/LevelScreensFixture.h"

namespace game::testing {
namespace {

// Loses a level through the real window stack and checks what the player sees, what is reported
// and what is kept. Lose fills the player record before Start, then opens the HUD and the
// game-over window over it, so each test begins with the screen just shown and its tweens not yet
// advanced.
class GameOverTest : public LevelScreensFixture {
protected:
    void Lose(EScene level) {
        playerData.Data = {level, 300};
        Start();
        Open(LevelWindows::GameHud);
        Open(LevelWindows::GameOver);
    }
    GameOverView& View() { return Resolve<GameOverView>(); }
    engine::RectTransform& Box(const std::string& name) {
        return Part<engine::RectTransform, GameOverView>(name);
    }
};

TEST_F(GameOverTest, ShowsTheFailedLevelThenReportsTheFailure) {
    std::string labelWhenSent;
    // The hook runs inside the send, so it captures the label as it stood at that moment, not
    // after Open returned.
    analytics.Sending = [&](const std::string&) {
        labelWhenSent = TextAt<GameOverView>("TopBox/LevelN");
    };

    Lose(EScene::Level_4);

    EXPECT_EQ(StackNames(), (std::vector<std::string>{"GameOver", "GetType", "StartToPlay"}));
    EXPECT_EQ(analytics.Sent, (std::vector<std::string>{"level_failed"}));
    EXPECT_EQ(labelWhenSent, "Level 4") << "the event follows the view's show";
    EXPECT_EQ(playerData.Data, (CommonPlayerData{EScene::Level_4, 300})) << "a loss keeps progress";
    EXPECT_TRUE(playerData.Saved.empty());
}

TEST_F(GameOverTest, TheBoxesSlideInFromOppositeSides) {
    Lose(EScene::Level_4);
    // The heights come from the template; they are read before the slide to prove that only x
    // moves.
    const float topY = Box("TopBox").AnchoredPosition().y;
    const float restartY = Box("RestartBox").AnchoredPosition().y;
    EXPECT_EQ(Box("TopBox").AnchoredPosition().x, -3000.0f);
    EXPECT_EQ(Box("RestartBox").AnchoredPosition().x, 3000.0f);

    RunTweens(0.7f);

    EXPECT_EQ(Box("TopBox").AnchoredPosition(), (engine::Vector2{0.0f, topY}));
    EXPECT_EQ(Box("RestartBox").AnchoredPosition(), (engine::Vector2{0.0f, restartY}));
}

TEST_F(GameOverTest, RestartReloadsTheSceneOnce) {
    Lose(EScene::Level_9);
    CustomButton& restart = *View().Restart;
    EXPECT_EQ(restart.GetGameObject().Name(), "Restart");

    Click(restart);
    // The second press must add no request.
    Click(restart);

    EXPECT_EQ(sceneLoading.Requests, (std::vector<std::string>{"reload"}));
}

}  // namespace
}  // namespace game::testing
