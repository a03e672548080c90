#include "app/Application.h"

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/GamepadDevices.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/rx/MainThreadDispatcher.h"
#include "kit/tween/TweenManager.h"
#include "app/RagdollDemoScene.h"
#include "app/UiDemoScene.h"

namespace app {

namespace {

engine::ERenderTarget ChooseTarget(const Options& o) {
    if (!o.Headless) {
        return engine::ERenderTarget::Window;
    }
    // Headless runs draw only when a picture was asked for.
    return o.Screenshot.empty() ? engine::ERenderTarget::None : engine::ERenderTarget::Offscreen;
}

}  // namespace

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    engine::FrameLoop loop({.Headless = _options.Headless, .FixedFrameTime = _options.Dt});
    kit::rx::MainThreadDispatcher dispatcher;
    kit::rx::FrameScheduler timers;
    kit::tween::TweenManager tweens;
    engine::PhysicsWorld physics;

    engine::Renderer renderer({.Target = ChooseTarget(_options),
                               .Width = _options.Width,
                               .Height = _options.Height,
                               .Title = "Snipfall"});
    engine::UiRenderer ui(renderer, _options.Assets);
    engine::Input input(renderer.GetScreen().Width(), renderer.GetScreen().Height());
    std::optional<engine::InputScript> script;
    if (!_options.InputFile.empty()) {
        script = engine::InputScript::Load(_options.InputFile, input.ScreenWidth(), input.ScreenHeight());
    }

    // The scene runtime goes before the services its components use, so it is declared after them.
    engine::SceneRuntime runtime;
    runtime.SetService<engine::Input>(&input);
    runtime.SetService<kit::tween::TweenManager>(&tweens);
    runtime.SetService<kit::rx::FrameScheduler>(&timers);
    runtime.SetService<engine::PhysicsWorld>(&physics);
    runtime.SetService<const engine::FrameClock>(&loop.Clock());
    renderer.Attach(runtime);
    engine::ComponentRegistry registry;
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterUiComponents(registry);
    registry.Register<RagdollDemoScene>();
    registry.Register<UiDemoScene>();
    engine::AssetDatabase assets(_options.Assets, runtime, registry);
    engine::SceneManager scenes(runtime, assets, &loop.Clock());

    std::optional<engine::InputRecorder> recorder;
    if (!_options.RecordInput.empty()) {
        recorder.emplace(input, loop.Clock());
    }

    engine::Window* window = renderer.GetWindow();
    std::unique_ptr<engine::GamepadDevices> pads;
    if (window != nullptr) {
        pads = std::make_unique<engine::GamepadDevices>();
        window->SetEventListener([&](const SDL_Event& e) {
            pads->HandleEvent(e);
            input.HandleEvent(e);
        });
        input.SetScreenSize(window->DrawableWidth(), window->DrawableHeight(), window->Width(),
                            window->Height());
    }

    // Work posted from other threads runs first thing in the next frame.
    loop.Add(engine::EFramePhase::FrameStart, [&](float) { dispatcher.RunPending(); });
    loop.Add(engine::EFramePhase::Input, [&](float) {
        input.BeginFrame();
        if (window != nullptr) {
            if (!window->PollEvents()) {
                loop.RequestQuit();
            }
            input.SetScreenSize(window->DrawableWidth(), window->DrawableHeight(), window->Width(),
                                window->Height());
        }
        if (script) {
            script->Feed(input, loop.Clock().FrameCount);
        }
    });
    loop.Add(engine::EFramePhase::FixedStep, [&](float dt) { physics.Step(dt); });
    loop.Add(engine::EFramePhase::AfterPhysics, [&](float) { physics.DeliverEvents(); });
    loop.Add(engine::EFramePhase::Update, [&](float dt) {
        scenes.Update();
        runtime.Update();
        timers.Tick(dt);
        tweens.Update(dt);
    });
    loop.Add(engine::EFramePhase::EndOfFrame, [&](float) { runtime.FlushDestroyed(); });
    loop.Add(engine::EFramePhase::Render, [&](float dt) { renderer.Render(runtime, dt); });

    // The first scene loads before the first frame, so a missing or broken file stops the run
    // with its message before anything is shown.
    scenes.LoadSceneNow(_options.Scene);
    loop.Run(_options.Frames.value_or(-1));

    if (!_options.Screenshot.empty()) {
        renderer.SaveScreenshot(_options.Screenshot);
    }
    if (recorder) {
        recorder->Save(_options.RecordInput);
    }
    renderer.Detach(runtime);
    return 0;
}

}  // namespace app
