// The cost of one rendered frame of a small level-like scene (a figure of a sphere and ten
// capsules, a tower box, three ropes and a trail) at the game's 540x960, offscreen. glFinish makes
// each iteration wait for the GL, so the figure is the whole frame, not just issuing it.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

MeshRenderer& Add(SceneRuntime& runtime, EPrimitiveType shape, Vector3 position, Color color) {
    GameObject& o = runtime.CreateGameObject("Part");
    o.GetTransform().SetPosition(position);
    return o.AddComponent<MeshRenderer>(shape, Material::Lit(color));
}

void BuildScene(SceneRuntime& runtime) {
    runtime.CreateScene("Bench");
    GameObject& cam = runtime.CreateGameObject("Camera");
    cam.GetTransform().SetPositionAndRotation({0.0f, 9.0f, -22.0f},
                                              Quaternion::Euler(12.0f, 0.0f, 0.0f));
    cam.AddComponent<Camera>();
    runtime.CreateGameObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});

    const Color skin = Color::FromRgba8(240, 190, 150);
    const Color cloth = Color::FromRgba8(230, 80, 60);
    Add(runtime, EPrimitiveType::Sphere, {0.0f, 7.9f, 0.0f}, skin).SetRadius(0.45f);
    const Vector3 limbs[] = {{0.0f, 6.9f, 0.0f},  {0.0f, 6.0f, 0.0f},  {-0.9f, 7.3f, 0.0f},
                             {0.9f, 7.3f, 0.0f},  {-1.6f, 7.0f, 0.0f}, {1.6f, 7.0f, 0.0f},
                             {-0.3f, 4.9f, 0.0f}, {0.3f, 4.9f, 0.0f},  {-0.3f, 3.7f, 0.0f},
                             {0.3f, 3.7f, 0.0f}};
    for (const Vector3& p : limbs) {
        MeshRenderer& limb = Add(runtime, EPrimitiveType::Capsule, p, cloth);
        limb.SetRadius(0.2f);
        limb.SetHeight(1.0f);
    }
    Add(runtime, EPrimitiveType::Cube, {3.0f, -1.0f, 0.0f}, Color::FromRgba8(200, 200, 210))
        .SetSize({3.0f, 6.0f, 3.0f});
    const Vector3 anchors[] = {{-4.0f, 13.0f, 0.0f}, {4.0f, 13.0f, 0.0f}, {0.5f, 14.0f, 0.0f}};
    for (const Vector3& a : anchors) {
        LineRenderer& rope = runtime.CreateGameObject("Rope").AddComponent<LineRenderer>();
        rope.SetPosition(0, a);
        rope.SetPosition(1, {a.x * 0.3f, 7.0f, 0.0f});
    }
    runtime.CreateGameObject("Cutter").AddComponent<TrailRenderer>();
}

// Argument: multisampling (4 is the default look, 1 turns it off).
void BM_RenderFrameOffscreen540x960(benchmark::State& state) {
    std::string why;
    RendererSettings settings{.Target = ERenderTarget::Offscreen, .Width = 540, .Height = 960};
    settings.Look.MsaaSamples = static_cast<int>(state.range(0));
    auto renderer = Renderer::TryCreate(settings, &why);
    if (!renderer) {
        state.SkipWithError(("no offscreen GL context: " + why).c_str());
        return;
    }
    SceneRuntime runtime;
    BuildScene(runtime);
    renderer->Attach(runtime);
    GameObject& cutter = runtime.FindObjectOfType<TrailRenderer>()->GetGameObject();
    float t = 0.0f;
    for (auto _ : state) {
        t += kFrame;
        cutter.GetTransform().SetPosition({std::sin(t * 3.0f) * 4.0f, 9.0f, -2.0f});
        renderer->Render(runtime, kFrame);
        glFinish();
    }
    state.counters["meshes"] = renderer->LastFrameStats().MeshDraws;
}
// Wall time: with a software GL most of the frame runs on the driver's own threads.
BENCHMARK(BM_RenderFrameOffscreen540x960)
    ->Arg(4)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What a headless run pays per frame: the walk over the scene, animators and trails; no GL.
void BM_RenderFrameHeadless(benchmark::State& state) {
    Renderer renderer({.Target = ERenderTarget::None, .Width = 540, .Height = 960});
    SceneRuntime runtime;
    BuildScene(runtime);
    renderer.Attach(runtime);
    for (auto _ : state) {
        renderer.Render(runtime, kFrame);
    }
}
BENCHMARK(BM_RenderFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
