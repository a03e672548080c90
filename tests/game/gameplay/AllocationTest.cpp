// A frame of cutting must not touch the heap: the cutter's ray, the stroke tests against every
// rope and the joystick report all reuse what the systems keep. This file replaces the global
// operator new and delete of the test program with counting ones; the count is read only around
// the world's runs below (physics and rendering are the engine's business).

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/render/Camera.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/CuttingSystem.h"
#include "game/gameplay/LinkedView.h"
#include "game/world/EcsInstaller.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"

#include "tests/support/CountingAllocator.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(GameplayAllocationTest, AHundredCuttingFramesOfTheDemoLevelAllocateNothing) {
    fixtures::GameplayHarness harness;
    harness.LoadLevel("Level_Demo");
    harness.Start(harness.Runtime.FindObjectOfType<EcsInstaller>());
    harness.Seconds(2.5f);
    const engine::Camera& camera =
        LinkedView<CameraView>(harness.Camera().Get<LinkComponent>()).GetCamera();
    const auto screenOf = [&](Vector3 world) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return Vector2{screen.x, screen.y};
    };
    // Above the anchors: every frame is a cutting stroke that crosses no rope.
    const Vector2 left = screenOf({-1.0f, 11.0f, -0.25f});
    const Vector2 right = screenOf({0.5f, 11.0f, -0.25f});
    harness.PointerDown(left);
    harness.JoystickUpdates.reserve(1000);
    // Past the level clock's first second too, so that every pool a steady frame touches exists.
    for (int frame = 0; frame < 90; ++frame) {
        harness.PointerMove(frame % 2 == 0 ? right : left);
        harness.Frame();
    }
    ASSERT_TRUE(harness.Resolve<CuttingSystem>().IsPressed());

    std::size_t allocations = 0;
    for (int frame = 0; frame < 100; ++frame) {
        harness.PointerMove(frame % 2 == 0 ? right : left);
        const std::size_t before = allocationCount.load();
        harness.Project.Tick();  // the level schedule, with the gameplay systems
        allocations += allocationCount.load() - before;
        harness.Tweens.Update(fixtures::FrameTime);
        harness.Pointer.BeginFrame();
    }

    EXPECT_EQ(allocations, 0U);
    EXPECT_EQ(harness.Stage(), EGameStage::Play) << "the sweep cut nothing";
}

}  // namespace
}  // namespace game
