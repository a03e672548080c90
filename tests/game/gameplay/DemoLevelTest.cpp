// The demo level from its scene file, headless with real physics: the figure hangs until a drag
// cuts its ropes; cutting the two left ropes swings it onto the tower (a win), cutting all three
// drops it into the death zone (a loss), and cutting the two right ones swings it onto the free
// rope and past the clue.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/ClueView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"
#include "game/gameplay/RopeView.h"
#include "game/gameplay/TowerView.h"
#include "game/world/EcsInstaller.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using Windows = std::vector<std::string>;

// The camera-facing side of the level's cutting plane.
constexpr float PlaneFace = -0.25f;

/// The demo level, started and played past its 2 s overview.
class DemoLevel {
public:
    DemoLevel() {
        harness.LoadLevel("Level_Demo");
        harness.Start(harness.Runtime.FindObjectOfType<EcsInstaller>());
        harness.Seconds(2.2f);
    }

    /// A finger drawn across the cutting plane in equal steps, one per frame, then lifted.
    void Drag(Vector3 from, Vector3 to, int steps) {
        harness.PointerDown(ScreenOf(from));
        harness.Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            harness.PointerMove(ScreenOf(from + (to - from) * t));
            harness.Frame();
        }
        harness.PointerUp(ScreenOf(to));
        harness.Frame();
    }
    Vector3 FigureAt() const { return Figure().Transform().Position(); }
    RagdollView& Figure() const {
        return LinkedView<RagdollView>(harness.Figure().Get<LinkComponent>());
    }
    template <typename TView>
    TView& Find(const std::string& name) const {
        for (TView* view : harness.Runtime.FindObjectsOfType<TView>(true)) {
            if (view->GetGameObject().Name() == name) {
                return *view;
            }
        }
        throw std::runtime_error("no " + name + " in the demo level");
    }
    bool Joined(const std::string& rope) const {
        const kit::ecs::Entity entity = Find<RopeView>(rope).GetEntity();
        return entity.Has<RopeComponent>() && entity.Has<IsConnectedComponent>();
    }

    fixtures::GameplayHarness harness;

private:
    Vector2 ScreenOf(Vector3 world) const {
        const engine::Camera& camera =
            LinkedView<CameraView>(harness.Camera().Get<LinkComponent>()).GetCamera();
        const Vector3 screen = camera.WorldToScreenPoint({world.x, world.y, PlaneFace});
        return {screen.x, screen.y};
    }
};

// Where the strokes run: at y = 8.2 the ropes cross at about x = -1.75 (left hand), -0.18
// (chest) and 2.15 (right hand, the rope to the tower).
const Vector3 LeftOfEverything{-2.6f, 8.2f, 0.0f};
const Vector3 BetweenChestAndTowerRope{0.6f, 8.2f, 0.0f};
const Vector3 BetweenLeftAndChest{-1.0f, 8.2f, 0.0f};
const Vector3 RightOfEverything{3.2f, 8.2f, 0.0f};

class DemoLevelTest : public ::testing::Test {
protected:
    DemoLevel level;
};

TEST_F(DemoLevelTest, WithoutInputTheFigureHangsFromItsThreeRopes) {
    ASSERT_EQ(level.harness.Stage(), EGameStage::Play);
    const Vector3 settled = level.FigureAt();
    level.harness.Seconds(10.0f);

    EXPECT_EQ(level.harness.Stage(), EGameStage::Play);
    EXPECT_LT(Vector3::Distance(level.FigureAt(), settled), 0.3f);
    EXPECT_TRUE(level.Joined("Rope1") && level.Joined("Rope2") && level.Joined("Rope3"));
    EXPECT_FALSE(level.Joined("FreeRope"));
    EXPECT_EQ(level.harness.OpenedWindows, (Windows{"GetType"}));
}

TEST_F(DemoLevelTest, CuttingTheTwoLeftRopesSwingsTheFigureOntoTheTower) {
    level.Drag(LeftOfEverything, BetweenChestAndTowerRope, 24);
    level.harness.Seconds(4.0f);

    EXPECT_EQ(level.harness.Stage(), EGameStage::Complete);
    EXPECT_EQ(level.harness.Figure().Get<ImpactComponent>().Value, 500);
    EXPECT_EQ(level.harness.OpenedWindows, (Windows{"GetType", "LevelComplete"}));
    // Carried onto the top of the tower (x 2.6 to 4.4) and standing there, kinematic.
    const Vector3 at = level.FigureAt();
    EXPECT_NEAR(at.y, 4.2f, 1e-3f);
    EXPECT_GT(at.x, 2.5f);
    EXPECT_LT(at.x, 4.5f);
    EXPECT_TRUE(level.Figure().GetMainRigidbody()->IsKinematic());
    const TowerView& tower = level.Find<TowerView>("Tower");
    EXPECT_TRUE(std::all_of(tower.GetRain().begin(), tower.GetRain().end(),
                            [](const auto& piece) { return piece->ActiveSelf(); }));
    const auto ropes = level.harness.Runtime.FindObjectsOfType<RopeView>(true);
    ASSERT_EQ(ropes.size(), 1U) << "the tower's rope was let go by the win and collapsed too";
    EXPECT_EQ(ropes.front()->GetGameObject().Name(), "FreeRope");
}

TEST_F(DemoLevelTest, CuttingAllThreeRopesDropsTheFigureIntoTheDeathZone) {
    level.Drag(LeftOfEverything, RightOfEverything, 30);
    level.harness.Seconds(2.0f);

    EXPECT_EQ(level.harness.Stage(), EGameStage::Lose);
    EXPECT_EQ(level.harness.OpenedWindows, (Windows{"GetType", "GameOver"}));
    EXPECT_FALSE(level.harness.Figure().Has<ImpactComponent>());
    EXPECT_FALSE(level.harness.Camera().Has<FollowingComponent>());
}

TEST_F(DemoLevelTest, SwingingLeftHooksTheFreeRopeAndReachesTheClue) {
    const ClueView& clue = level.Find<ClueView>("Clue");
    const engine::Ref<engine::Transform> star = clue.GetGameObject().GetTransform().Find("Star");
    ASSERT_FALSE(star->GetGameObject().ActiveSelf());

    level.Drag(BetweenLeftAndChest, RightOfEverything, 25);
    level.harness.Seconds(3.0f);

    EXPECT_EQ(level.harness.Stage(), EGameStage::Play) << "still hanging";
    EXPECT_TRUE(level.Joined("FreeRope"));
    EXPECT_TRUE(level.Joined("Rope1"));
    EXPECT_TRUE(star->GetGameObject().ActiveSelf()) << "the clue was reached";
}

TEST(DemoLevelRunsTest, TheSameDragGivesTheSameFall) {
    const auto run = [] {
        DemoLevel level;
        level.Drag(LeftOfEverything, BetweenChestAndTowerRope, 24);
        level.harness.Seconds(0.8f);  // mid-swing, before the win takes over
        std::vector<Vector3> poses;
        for (const auto& body : level.Figure().GetChildRbs()) {
            poses.push_back(body->GetTransform().Position());
        }
        return poses;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace game
