// The pause menu: its show, Continue and Restart.

#include <gtest/gtest.h>

#include "game/gameplay/LevelAttempt.h"
#include "tests/game/screens/level/LevelScreensFixture.h"

namespace game::testing {
namespace {

class InGameMenuTest : public LevelScreensFixture {
protected:
    /// Start-up, the HUD, then the menu button, as a player gets there.
    void OpenMenu() {
        Start();
        Open(LevelWindows::GameHud);
        // Clicks the HUD's button instead of opening the window by name, so the button's own
        // handler is under test too.
        Click(*Resolve<InGameButtonsView>().InGameMenuButton);
    }
    InGameMenuView& View() { return Resolve<InGameMenuView>(); }
    engine::RectTransform& Box(const std::string& name) {
        return Part<engine::RectTransform, InGameMenuView>(name);
    }
};

TEST_F(InGameMenuTest, ShowingPausesAndSlidesTheBoxesInFromBothSides) {
    OpenMenu();

    EXPECT_EQ(pause.Calls, (std::vector<bool>{true}));
    // No tween has run yet, so the boxes must already stand at their starting x; y is already the
    // resting one.
    EXPECT_EQ(Box("PauseBox").AnchoredPosition(), (engine::Vector2{-3000.0f, 150.0f}));
    EXPECT_EQ(Box("RestartBox").AnchoredPosition(), (engine::Vector2{3000.0f, -200.0f}));
    RunTweens(0.35f);
    // Half-way through a quadratic ease-out the box has covered three quarters of the way.
    EXPECT_NEAR(Box("PauseBox").AnchoredPosition().x, -750.0f, 1.0f);
    // Twice 0.35 s is 21 + 21 frames, the whole 0.7 s slide, so the ends are compared exactly.
    RunTweens(0.35f);
    EXPECT_EQ(Box("PauseBox").AnchoredPosition(), (engine::Vector2{0.0f, 150.0f}));
    EXPECT_EQ(Box("RestartBox").AnchoredPosition(), (engine::Vector2{0.0f, -200.0f}));
}

TEST_F(InGameMenuTest, ContinueGivesTheHudBackWithItsLabelSetAgainAndAsksForPlay) {
    playerData.Data.Level = EScene::Level_2;
    OpenMenu();
    playerData.Data.Level = EScene::Level_5;  // only to see the HUD's show hook run again

    Click(*View().Continue);

    // Top first: the menu is gone, the HUD is back on top and the start prompt still lies below.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"GetType", "StartToPlay"}));
    EXPECT_FALSE(View().IsShow());
    EXPECT_TRUE(Resolve<InGameButtonsView>().IsShow());
    EXPECT_TRUE(Resolve<TouchpadView>().IsShow());
    EXPECT_EQ(TextAt<InGameButtonsView>("TopBar/LevelBadge/LevelN"), "Level 5");
    EXPECT_EQ(RequestedStage(), EGameStage::Play);
}

TEST_F(InGameMenuTest, RestartAsksForTheStartStageBeforeTheReloadAndReloadsOnce) {
    OpenMenu();
    std::optional<EGameStage> stageAtReload;
    // Runs inside the reload request, so it records the stage asked for by then; if no reload
    // came, the optional would stay empty and the check would fail.
    sceneLoading.Requested = [&] { stageAtReload = RequestedStage(); };

    Click(*View().Restart);
    Click(*View().Restart);

    EXPECT_EQ(stageAtReload, EGameStage::Start);
    EXPECT_EQ(sceneLoading.Requests, (std::vector<std::string>{"reload"}))
        << "a second press during the scene change starts no second one";
}

TEST_F(InGameMenuTest, RestartLeavesTheAttemptBeforeTheReloadAndContinueCannotTakeItBack) {
    OpenMenu();
    bool leftAtReload = false;
    sceneLoading.Requested = [&] { leftAtReload = LevelAttempt::IsLeft(world); };
    // Shows that opening the menu alone does not leave the attempt, so the flag seen later comes
    // from Restart.
    ASSERT_FALSE(LevelAttempt::IsLeft(world));

    Click(*View().Restart);
    // Continue would normally ask for Play and close the menu; after Restart neither may happen.
    Click(*View().Continue);  // during the fade to black

    EXPECT_TRUE(leftAtReload) << "the abandoned figure can no longer win or lose";
    EXPECT_EQ(RequestedStage(), EGameStage::Start) << "no Play for the attempt being left";
    EXPECT_TRUE(View().IsShow());
}

TEST_F(InGameMenuTest, RestartTakesOnePressByKeyOrPadToo) {
    OpenMenu();
    engine::BaseEventData submit(engine::EventSystem::Current(runtime));  // Enter, or the pad's A
    View().Restart->OnSubmit(submit);
    // Keys and pad arrive through OnSubmit, the pointer through OnPointerClick; three presses
    // across both may ask for only one reload.
    View().Restart->OnSubmit(submit);
    Click(*View().Restart);
    EXPECT_EQ(sceneLoading.Requests, (std::vector<std::string>{"reload"}));
}

}  // namespace
}  // namespace game::testing
