// Every level won with its stored solution, replayed from its input file as the executable does
// with --input: the figure ends on the cap of the tower that it touched first, and the
// celebration and the camera's zoom go to that tower, whichever limb touched it and however
// many towers the level has.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/RagdollView.h"
#include "game/gameplay/TowerView.h"
#include "kit/rx/Disposable.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using game::EGameStage;

constexpr int LevelCount = 15;
// The last cut of every solution comes well before this frame; the landing takes a few seconds.
constexpr int WinWithin = 2400;
// The figure's carry lasts 1.5 s and the camera's zoom no longer.
constexpr int LandingFrames = 150;

engine::GameObject& CapOf(const game::TowerView& tower) {
    const engine::GameObject& object = tower.GetGameObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).Name() == "Cap") {
            return object.Child(i);
        }
    }
    throw std::runtime_error("the tower on " + object.Path() + " has no Cap");
}

/// Notes the first tower whose trigger a limb of the figure enters, on its own subscriptions.
class TouchWatch {
public:
    explicit TouchWatch(Game& game) {
        const int ragdoll = engine::Layers::NameToLayer("Ragdoll");
        for (game::TowerView* tower : game.Host.Runtime().FindObjectsOfType<game::TowerView>()) {
            Towers.push_back(tower);
            _links.push_back(tower->GetCollider().OnTriggerEnter(
                [this, tower, ragdoll](engine::Collider& other) {
                    if (Touched == nullptr && other.GetGameObject().Layer() == ragdoll) {
                        Touched = tower;
                    }
                }));
        }
    }

    std::vector<game::TowerView*> Towers;
    game::TowerView* Touched = nullptr;

private:
    std::vector<kit::rx::Disposable> _links;
};

class WinLandingTest : public ::testing::TestWithParam<int> {};

TEST_P(WinLandingTest, TheFigureEndsOnTheCapOfTheTouchedTowerWhichCelebrates) {
    const std::string level = "Level_" + std::to_string(GetParam());
    const ScratchData data("win-landing-" + level);
    Options options = HeadlessOptions(data.Path(), level);
    options.InputFile = std::string(SNIPFALL_ASSETS) + "/levels/solutions/" + level + ".json";
    Game game(options);
    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning(level); }, 60));
    game.Frames(1);  // the level's set-up has made its entities
    TouchWatch watch(game);
    ASSERT_FALSE(watch.Towers.empty());

    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Complete; }, WinWithin));
    ASSERT_NE(watch.Touched, nullptr) << "won without touching a tower";
    game.Frames(LandingFrames);

    const engine::GameObject& cap = CapOf(*watch.Touched);
    const engine::Vector3 centre = cap.GetTransform().Position();
    const engine::Vector3 size = engine::Vector3::Scale(
        cap.GetComponent<engine::BoxCollider>()->Size(), cap.GetTransform().LossyScale());
    const auto figures = game.Host.Runtime().FindObjectsOfType<game::RagdollView>();
    ASSERT_EQ(figures.size(), 1u);
    const engine::Vector3 figure = figures.front()->GetTransform().Position();
    EXPECT_LE(std::abs(figure.x - centre.x), 0.5f * size.x)
        << "figure at x " << figure.x << ", cap of " << watch.Touched->GetGameObject().Name()
        << " at " << centre.x << " with a half-width of " << 0.5f * size.x;
    EXPECT_LE(std::abs(figure.z - centre.z), 0.5f * size.z);
    EXPECT_GT(figure.y, centre.y) << "above the cap, not beside or below it";

    for (const game::TowerView* tower : watch.Towers) {
        const bool touched = tower == watch.Touched;
        for (const engine::Ref<engine::GameObject>& rain : tower->GetRain()) {
            EXPECT_EQ(rain->ActiveSelf(), touched) << tower->GetGameObject().Name();
        }
    }
    const auto cameras = game.Host.Runtime().FindObjectsOfType<game::CameraView>();
    ASSERT_FALSE(cameras.empty());
    const float zoomX = watch.Touched->GetCameraZoomOffset().LocalPosition().x;
    EXPECT_NEAR(cameras.front()->Transform().Position().x, centre.x + zoomX, 0.5f * size.x)
        << "the camera zooms in on the touched tower";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, WinLandingTest, ::testing::Range(1, LevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level_" + std::to_string(info.param);
                         });

// Level_9 has two towers and is won on the left one, the first in the scene: the finish
// must not go to the right one, the last.
TEST(WinLandingLevel9Test, TheTwoTowerLevelIsWonAndCelebratedOnItsLeftTower) {
    const ScratchData data("win-landing-two-towers");
    Options options = HeadlessOptions(data.Path(), "Level_9");
    options.InputFile = std::string(SNIPFALL_ASSETS) + "/levels/solutions/Level_9.json";
    Game game(options);
    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_9"); }, 60));
    game.Frames(1);
    TouchWatch watch(game);
    ASSERT_EQ(watch.Towers.size(), 2u);
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Complete; }, WinWithin));
    game.Frames(LandingFrames);

    ASSERT_NE(watch.Touched, nullptr);
    EXPECT_EQ(watch.Touched->GetGameObject().Name(), "TowerLeft");
    for (const game::TowerView* tower : watch.Towers) {
        const bool left = tower->GetGameObject().Name() == "TowerLeft";
        EXPECT_EQ(tower->GetRain().front()->ActiveSelf(), left) << tower->GetGameObject().Name();
        EXPECT_EQ(tower->GetCollider().IsEnabled(), !left) << "only the landing tower goes quiet";
    }
}

}  // namespace
}  // namespace app::testing
