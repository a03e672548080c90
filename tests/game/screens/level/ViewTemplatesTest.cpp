// The shipped view templates of the level's screens: each one reads, binds to its controller and
// shows, and the HUD leaves the level free to touch below its top strip.

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "tests/game/screens/level/LevelScreensFixture.h"

namespace game::testing {
namespace {

class ViewTemplatesTest : public LevelScreensFixture {
protected:
    /// The world rectangles (min and max corner) of the enabled graphics that take the pointer.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> HitTargets(const UiView& view) {
        std::vector<std::pair<engine::Vector3, engine::Vector3>> targets;
        view.GetGameObject().VisitHierarchy(false, [&](const engine::GameObject& object) {
            const auto* graphic = object.GetComponent<engine::Graphic>();
            if (graphic != nullptr && graphic->RaycastTarget()) {
                const auto corners =
                    object.GetComponent<engine::RectTransform>()->GetWorldCorners();
                targets.emplace_back(corners[0], corners[2]);
            }
            return true;
        });
        return targets;
    }
};

TEST_F(ViewTemplatesTest, EveryScreenBindsAndShowsWithItsButtonsNamedAfterTheirFields) {
    Start();
    EXPECT_EQ(Resolve<StartToPlayView>().StartToPlay->GetGameObject().Name(), "StartToPlay");
    EXPECT_EQ(Resolve<InGameButtonsView>().InGameMenuButton->GetGameObject().Name(),
              "InGameMenuButton");
    EXPECT_EQ(Resolve<InGameMenuView>().Continue->GetGameObject().Name(), "Continue");
    EXPECT_EQ(Resolve<InGameMenuView>().Restart->GetGameObject().Name(), "Restart");
    EXPECT_EQ(Resolve<LevelCompleteView>().NextLevel->GetGameObject().Name(), "NextLevel");
    EXPECT_EQ(Resolve<GameOverView>().Restart->GetGameObject().Name(), "Restart");

    // Each show runs the view's whole use of its fields; an empty one would throw here.
    for (const char* name :
         {"GetType", "InGameMenu", "LevelComplete", "GameOver", "InGameButtons"}) {
        EXPECT_NO_THROW(Open(name)) << name;
        EXPECT_EQ(StackNames().front(), name);
        RunTweens(0.7f);
    }
    EXPECT_TRUE(Resolve<InGameButtonsView>().IsShow());
}

TEST_F(ViewTemplatesTest, TheHudTakesThePointerOnlyInItsTopStripInBothOrientations) {
    Start();
    Open(LevelWindows::GameHud);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        screen.SetSize(width, height);
        const auto targets = HitTargets(Resolve<InGameButtonsView>());
        ASSERT_FALSE(targets.empty()) << "the menu button takes the pointer";
        for (const auto& [min, max] : targets) {
            EXPECT_GE(min.y, static_cast<float>(height) - 140.0f) << width << "x" << height;
            EXPECT_LE(max.y, static_cast<float>(height));
            EXPECT_LE(max.x, static_cast<float>(width));
            EXPECT_GE(max.x - min.x, 110.0f);
            EXPECT_GE(max.y - min.y, 110.0f);
        }
        const auto touch = HitTargets(Resolve<TouchpadView>());
        ASSERT_EQ(touch.size(), 1u);
        EXPECT_EQ(touch[0].first, (engine::Vector3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(touch[0].second,
                  (engine::Vector3{static_cast<float>(width), static_cast<float>(height), 0.0f}));
    }
}

}  // namespace
}  // namespace game::testing
