// The HUD: its label, the menu button and the joystick images.

#include <gtest/gtest.h>

#include "tests/game/screens/level/LevelScreensFixture.h"

namespace game::testing {
namespace {

// Drives the HUD through the window stack and the signal bus, then reads the results off the live
// view objects. Window tests call Start and open the HUD; joystick tests fire SignalJoystickUpdate
// and look at the two images' active state and position. No world runs here, so a stage change is
// seen only as a request.
class InGameButtonsTest : public LevelScreensFixture {
protected:
    InGameButtonsView& View() { return Resolve<InGameButtonsView>(); }
    engine::RectTransform& Rect(engine::Image& image) {
        return *image.GetGameObject().GetComponent<engine::RectTransform>();
    }
    bool Shown(engine::Image& image) { return image.GetGameObject().ActiveSelf(); }
    void Joystick(bool pressed, engine::Vector2 button, engine::Vector2 origin) {
        bus.Fire(SignalJoystickUpdate(pressed, button, origin));
    }
};

TEST_F(InGameButtonsTest, TheHudShowsTheLevelWithTheButtonsAboveTheTouchArea) {
    playerData.Data.Level = EScene::Level_3;
    Start();
    Open(LevelWindows::GameHud);

    // The HUD window appears on the stack under the name "GetType"; the start prompt stays beneath
    // it, hidden but not removed.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"GetType", "StartToPlay"}));
    EXPECT_FALSE(Resolve<StartToPlayView>().IsShow()) << "the HUD covers the start prompt";
    EXPECT_TRUE(View().IsShow());
    EXPECT_TRUE(Resolve<TouchpadView>().IsShow());
    EXPECT_EQ(TextAt<InGameButtonsView>("TopBar/LevelBadge/LevelN"), "Level 3");
    // Later siblings lie above earlier ones, so the HUD's buttons need the higher index to get
    // presses before the touch area.
    EXPECT_GT(View().GetTransform().GetSiblingIndex(),
              Resolve<TouchpadView>().GetTransform().GetSiblingIndex());
    EXPECT_FALSE(Shown(*View().JoystickButton)) << "no finger is down yet";
    EXPECT_FALSE(Shown(*View().JoystickOrigin));
}

TEST_F(InGameButtonsTest, TheMenuButtonOpensThePauseMenuAndAsksForPause) {
    Start();
    Open(LevelWindows::GameHud);

    Click(*View().InGameMenuButton);

    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameMenu", "GetType", "StartToPlay"}));
    // The HUD keeps its place on the stack under the menu but is hidden.
    EXPECT_FALSE(View().IsShow());
    EXPECT_EQ(RequestedStage(), EGameStage::Pause);
}

TEST_F(InGameButtonsTest, APressedUpdatePlacesBothImagesAndAReleaseHidesThemWhereTheyAre) {
    Start();
    Open(LevelWindows::GameHud);

    Joystick(true, {120.0f, 300.0f}, {30.0f, 40.0f});
    EXPECT_TRUE(Shown(*View().JoystickButton));
    EXPECT_TRUE(Shown(*View().JoystickOrigin));
    EXPECT_EQ(Rect(*View().JoystickButton).AnchoredPosition(), (engine::Vector2{120.0f, 300.0f}));
    EXPECT_EQ(Rect(*View().JoystickOrigin).AnchoredPosition(), (engine::Vector2{30.0f, 40.0f}));

    // The release carries zero positions, so an image that followed it would jump to the origin
    // and fail the checks below.
    Joystick(false, {0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(Shown(*View().JoystickButton));
    EXPECT_FALSE(Shown(*View().JoystickOrigin));
    EXPECT_EQ(Rect(*View().JoystickButton).AnchoredPosition(), (engine::Vector2{120.0f, 300.0f}))
        << "a release does not move the knob";
    EXPECT_EQ(Rect(*View().JoystickOrigin).AnchoredPosition(), (engine::Vector2{30.0f, 40.0f}));
}

TEST_F(InGameButtonsTest, AnUpdateBeforeTheHudWasShownOnlyShowsAndHides) {
    Start();
    // Start alone does not show the HUD. The template positions are kept here to compare with
    // after the pressed update, which may switch the images on but not move them.
    const engine::Vector2 knobAt = Rect(*View().JoystickButton).AnchoredPosition();
    const engine::Vector2 originAt = Rect(*View().JoystickOrigin).AnchoredPosition();

    Joystick(true, {120.0f, 300.0f}, {30.0f, 40.0f});
    EXPECT_TRUE(Shown(*View().JoystickButton));
    EXPECT_TRUE(Shown(*View().JoystickOrigin));
    EXPECT_EQ(Rect(*View().JoystickButton).AnchoredPosition(), knobAt);
    EXPECT_EQ(Rect(*View().JoystickOrigin).AnchoredPosition(), originAt);

    Joystick(false, {0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(Shown(*View().JoystickButton));
    EXPECT_FALSE(Shown(*View().JoystickOrigin));
}

}  // namespace
}  // namespace game::testing
