// The level label and the check on the widgets a view template must provide.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Text.h"
#include "game/screens/level/LevelScreens.h"

namespace game {
namespace {

// Checks two helpers of LevelScreens directly, with no scene or fixture. A table of scene values
// runs through LevelLabel and is compared with the expected text, and Require gets an empty
// reference so that the whole message of its exception can be compared.
struct LabelCase {
    EScene Level;
    const char* Label;
};

class LevelLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LevelLabelTest, ReplacesEveryUnderscoreOfTheSceneName) {
    EXPECT_EQ(LevelScreens::LevelLabel(GetParam().Level), GetParam().Label);
}

// MainMenu has no underscore, so its row shows that such a name comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Scenes, LevelLabelTest,
                         ::testing::Values(LabelCase{EScene::Level_1, "Level 1"},
                                           LabelCase{EScene::Level_3, "Level 3"},
                                           LabelCase{EScene::Level_15, "Level 15"},
                                           LabelCase{EScene::MainMenu, "MainMenu"}));

TEST(LevelScreensRequireTest, AnEmptyFieldNamesTheViewAndTheField) {
    const engine::Ref<engine::Text> empty;
    try {
        LevelScreens::Require(empty, "GameOverView", "_levelN");
        // FAIL returns from the test without throwing, so the catch below sees only what Require
        // throws.
        FAIL() << "an empty field must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "[GameOverView] The view template sets no _levelN; point the field at its "
                     "object in GameOverView.json");
    }
}

}  // namespace
}  // namespace game
