// One frame of the demo level as the game runs it headless: the world's schedule with the
// gameplay systems, the physics steps of the frame (a figure of eleven bodies on three springs),
// trigger delivery and the tweens. Two cases: the figure hanging with no finger down, and a
// finger sweeping the cutting plane every frame, so that each frame casts the cutter's ray and
// tests the stroke against every rope (above the anchors, where it cuts nothing).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LinkedView.h"
#include "game/world/EcsInstaller.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::filesystem::path ShippedAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

/// The demo level, past its overview and playing.
void StartDemoLevel(game::fixtures::GameplayHarness& harness) {
    harness.LoadLevel("Level_Demo");
    harness.Start(harness.Runtime.FindObjectOfType<game::EcsInstaller>());
    harness.Seconds(2.5f);
}

Vector2 ScreenOf(const game::fixtures::GameplayHarness& harness, Vector3 world) {
    const engine::Camera& camera =
        game::LinkedView<game::CameraView>(harness.Camera().Get<game::LinkComponent>()).GetCamera();
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void BM_GameplayFrameHanging(benchmark::State& state) {
    game::fixtures::GameplayHarness harness(ShippedAssets());
    StartDemoLevel(harness);
    for (auto _ : state) {
        harness.Frame();
    }
    state.counters["physics steps"] = static_cast<double>(harness.Physics.StepCount());
}
BENCHMARK(BM_GameplayFrameHanging)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameCutting(benchmark::State& state) {
    game::fixtures::GameplayHarness harness(ShippedAssets());
    StartDemoLevel(harness);
    const Vector2 left = ScreenOf(harness, {-1.0f, 11.0f, -0.25f});
    const Vector2 right = ScreenOf(harness, {0.5f, 11.0f, -0.25f});
    harness.PointerDown(left);
    int frame = 0;
    for (auto _ : state) {
        harness.PointerMove(++frame % 2 == 0 ? left : right);
        harness.Frame();
    }
    state.counters["joystick reports"] = static_cast<double>(harness.JoystickUpdates.size());
    if (harness.Stage() != game::EGameStage::Play) {
        state.SkipWithError("the sweep cut a rope; move it clear of the ropes");
    }
}
BENCHMARK(BM_GameplayFrameCutting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
