// The level-complete screen: reward, progress, saving, its show and the next-level button.

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/LevelAttempt.h"
#include "tests/game/screens/level/LevelScreensFixture.h"

namespace game::testing {
namespace {

class LevelCompleteTest : public LevelScreensFixture {
protected:
    /// A won level as the level's end system leaves it: the reward on the figure, the HUD under
    /// the opening window.
    void Win(EScene level, int coins, int reward = 500) {
        // Level, coins and reward go in before the window opens, since showing it reads them and
        // grants the reward at once.
        playerData.Data = {level, coins};
        player.Get<ImpactComponent>().Value = reward;
        Start();
        Open(LevelWindows::GameHud);
        Open(LevelWindows::LevelComplete);
    }
    LevelCompleteView& View() { return Resolve<LevelCompleteView>(); }
    std::string Text(const std::string& path) { return TextAt<LevelCompleteView>(path); }
    engine::RectTransform& Box(const std::string& name) {
        return Part<engine::RectTransform, LevelCompleteView>(name);
    }
};

// A finished level, the level the record must hold afterwards and the events expected, in the
// order sent.
struct ProgressCase {
    EScene Completed;
    EScene Next;
    std::vector<std::string> Events;
};

class LevelCompleteProgressTest : public LevelCompleteTest,
                                  public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelCompleteProgressTest, ShowingGrantsTheRewardAdvancesAndSaves) {
    const ProgressCase& c = GetParam();
    Win(c.Completed, 120);

    EXPECT_EQ(analytics.Sent, c.Events);
    // 120 coins plus Win's default reward of 500.
    const CommonPlayerData expected{c.Next, 620};
    EXPECT_EQ(playerData.Data, expected);
    ASSERT_EQ(playerData.Saved.size(), 1u) << "saved at show, before any press";
    // Data can change in place through GetData(), so only the copy noted by Save proves that the
    // advanced level and the new total were written together.
    EXPECT_EQ(playerData.Saved[0], expected);
}

// Level_1 and Level_14 go one up; Level_15 is the last, so it goes back to Level_6 and sends a
// second event.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCompleteProgressTest,
    ::testing::Values(ProgressCase{EScene::Level_1, EScene::Level_2, {"level_complete"}},
                      ProgressCase{EScene::Level_14, EScene::Level_15, {"level_complete"}},
                      ProgressCase{EScene::Level_15,
                                   EScene::Level_6,
                                   {"level_complete", "last_level_complete"}}));

TEST_F(LevelCompleteTest, TheTotalShowsTheOldCountUntilTheFadeEnds) {
    Win(EScene::Level_4, 120);
    auto* group = View().GetGameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    EXPECT_EQ(Text("RewardBox/CoinReward"), "+500");
    EXPECT_EQ(Text("TotalRewardBox/TotalCoinCount"), "120");
    // The record already holds Level_5 here, so the label must come from the level before the
    // advance.
    EXPECT_EQ(Text("TopBox/LevelN"), "Level 4") << "the level just finished, not the next one";
    // 6 of the fade's 12 frames: the total must hold back until the group is fully opaque.
    RunTweens(0.1f);
    EXPECT_EQ(Text("TotalRewardBox/TotalCoinCount"), "120");
    EXPECT_LT(group->Alpha(), 1.0f);
    RunTweens(0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(Text("TotalRewardBox/TotalCoinCount"), "620");
}

TEST_F(LevelCompleteTest, TheBoxesSlideInFromTheirSides) {
    Win(EScene::Level_4, 0);
    struct Slide {
        const char* Box;
        float StartX;
    };
    const Slide slides[] = {{"TopBox", -3000.0f},
                            {"NextBox", -3000.0f},
                            {"TotalRewardBox", 3000.0f},
                            {"RewardBox", 3000.0f}};
    // Heights are taken before the slide, so the check finds any vertical drift without repeating
    // the layout's numbers.
    std::vector<float> restingY;
    for (const Slide& s : slides) {
        EXPECT_EQ(Box(s.Box).AnchoredPosition().x, s.StartX) << s.Box;
        restingY.push_back(Box(s.Box).AnchoredPosition().y);
    }
    RunTweens(0.7f);
    for (std::size_t i = 0; i < std::size(slides); ++i) {
        EXPECT_EQ(Box(slides[i].Box).AnchoredPosition(), (engine::Vector2{0.0f, restingY[i]}))
            << slides[i].Box;
    }
}

TEST_F(LevelCompleteTest, ANoughtRewardStillShowsAPlusAndSaves) {
    Win(EScene::Level_2, 70, 0);
    // Past the fade, so the total read below is the updated one: 70 + 0.
    RunTweens(0.2f);

    EXPECT_EQ(Text("RewardBox/CoinReward"), "+0");
    EXPECT_EQ(Text("TotalRewardBox/TotalCoinCount"), "70");
    ASSERT_EQ(playerData.Saved.size(), 1u);
    EXPECT_EQ(playerData.Saved[0], (CommonPlayerData{EScene::Level_3, 70}));
}

TEST_F(LevelCompleteTest, ShowingItTwiceGrantsAndAdvancesTwice) {
    Win(EScene::Level_2, 0);
    // Takes the window off the stack so that opening it counts as a fresh show.
    Back();
    Open(LevelWindows::LevelComplete);

    // The reward stays on the figure, so each show adds it: 0 + 500 + 500 coins, and Level_2 goes
    // to Level_3, then Level_4.
    EXPECT_EQ(playerData.Data, (CommonPlayerData{EScene::Level_4, 1000}));
    EXPECT_EQ(playerData.Saved.size(), 2u);
    EXPECT_EQ(analytics.Sent, (std::vector<std::string>{"level_complete", "level_complete"}));
}

TEST_F(LevelCompleteTest, NextLevelLoadsTheAdvancedLevelOnce) {
    // The advance at show already turned Level_15 into Level_6, and the button loads what the
    // record now holds.
    Win(EScene::Level_15, 0);
    CustomButton& next = *View().NextLevel;
    EXPECT_EQ(next.GetGameObject().Name(), "NextLevel");

    Click(next);
    Click(next);

    EXPECT_EQ(sceneLoading.Requests, (std::vector<std::string>{"load Level_6"}));
}

TEST_F(LevelCompleteTest, NextLevelTakesOnePressByKeyOrPadToo) {
    Win(EScene::Level_3, 0);
    engine::BaseEventData submit(engine::EventSystem::Current(runtime));  // Enter, or the pad's A
    View().NextLevel->OnSubmit(submit);
    View().NextLevel->OnSubmit(submit);
    EXPECT_EQ(sceneLoading.Requests, (std::vector<std::string>{"load Level_4"}));
}

TEST_F(LevelCompleteTest, NextLevelLeavesTheWonAttemptBeforeTheLoad) {
    Win(EScene::Level_3, 500);
    bool leftAtLoad = false;
    // Called inside the load request, before it is noted, so it sees whether the attempt was left
    // by then and not merely afterwards.
    sceneLoading.Requested = [&] { leftAtLoad = LevelAttempt::IsLeft(world); };
    // Winning and showing the screen do not leave the attempt; the press below has to.
    ASSERT_FALSE(LevelAttempt::IsLeft(world));

    Click(*View().NextLevel);

    EXPECT_TRUE(leftAtLoad) << "nothing in the won level may change its outcome during the fade";
}

}  // namespace
}  // namespace game::testing
