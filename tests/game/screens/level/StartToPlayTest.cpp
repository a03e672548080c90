// The start prompt and the level scope's start-up as a whole.

#include <gtest/gtest.h>

#include "tests/game/screens/level/LevelScreensFixture.h"

namespace game::testing {
namespace {

// Starts the level scope through the fixture and judges it by its effects: the window stack, the
// label on the prompt, and the entities that presses and clicks leave in the ECS world. Both tests
// call Start before they resolve a view.
class StartToPlayTest : public LevelScreensFixture {};

TEST_F(StartToPlayTest, StartUpOpensThePromptAndLetsTouchpadPressesThrough) {
    playerData.Data.Level = EScene::Level_7;
    Start();

    EXPECT_EQ(StackNames(), (std::vector<std::string>{"StartToPlay"}));
    EXPECT_TRUE(Resolve<StartToPlayView>().IsShow());
    EXPECT_EQ(TextAt<StartToPlayView>("LevelBadge/LevelN"), "Level 7");

    auto& presses = world.GetFilter<kit::ecs::Include<PointerDownComponent>>();
    engine::PointerEventData down(engine::EventSystem::Current(runtime));
    down.Position = {100.0f, 200.0f};
    Resolve<TouchpadView>().OnPointerDown(down);
    // An assertion that ends the test, because the next line reads entry 0, which exists only if
    // the press made an entity.
    ASSERT_EQ(presses.GetEntitiesCount(), 1u) << "the touchpad was initialised and switched on";
    EXPECT_EQ(presses.Get1(0).Position, (engine::Vector2{100.0f, 200.0f}));
}

TEST_F(StartToPlayTest, TheButtonAsksTheCameraToStartFollowingOnce) {
    Start();
    CustomButton& start = *Resolve<StartToPlayView>().StartToPlay;
    EXPECT_EQ(start.GetGameObject().Name(), "StartToPlay");

    Click(start);
    Click(start);

    auto& requests = world.GetFilter<kit::ecs::Include<CameraInitFollowingEventComponent>>();
    // Two clicks leave a single request, and it sits on the camera entity itself rather than on a
    // new one.
    ASSERT_EQ(requests.GetEntitiesCount(), 1u);
    EXPECT_EQ(requests.GetEntity(0), camera);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"StartToPlay"}))
        << "the prompt stays until the level's start system opens the HUD";
    EXPECT_FALSE(RequestedStage().has_value()) << "the stage is the start system's to change";
}

}  // namespace
}  // namespace game::testing
