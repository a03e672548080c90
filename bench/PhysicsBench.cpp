// The cost of one physics step of the ragdoll demo: a figure of eleven bodies and ten joints
// hanging from three springs above a box, then falling onto it once the ropes are cut.

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollDemo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace {

using engine::PhysicsWorld;

struct DemoScene {
    PhysicsWorld world;
    engine::SceneRuntime runtime;
    engine::RagdollDemo demo;

    DemoScene() {
        runtime.SetService<PhysicsWorld>(&world);
        demo = engine::BuildRagdollDemo(runtime, runtime.CreateScene("Bench"));
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(PhysicsWorld::FixedTimeStep);
        }
    }
};

// The figure hanging, springs and joints under load.
void BM_RagdollStepHanging(benchmark::State& state) {
    DemoScene scene;
    scene.Steps(100);
    for (auto _ : state) {
        scene.world.Step(PhysicsWorld::FixedTimeStep);
    }
}
BENCHMARK(BM_RagdollStepHanging)->Unit(benchmark::kMicrosecond);

// The ropes cut: the figure falls, hits the box and tumbles, with contacts every step. The
// scene restarts every few hundred steps so that the timing covers the fall, not a rest.
void BM_RagdollStepFalling(benchmark::State& state) {
    auto scene = std::make_unique<DemoScene>();
    int step = 0;
    for (auto _ : state) {
        if (step == 0) {
            state.PauseTiming();
            scene = std::make_unique<DemoScene>();
            scene->Steps(50);
            for (engine::GameObject* rope : scene->demo.Ropes) {
                rope->SetActive(false);
            }
            state.ResumeTiming();
        }
        scene->world.Step(PhysicsWorld::FixedTimeStep);
        step = (step + 1) % 150;
    }
}
BENCHMARK(BM_RagdollStepFalling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
