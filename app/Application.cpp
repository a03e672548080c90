#include "app/Application.h"

#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/rx/MainThreadDispatcher.h"
#include "kit/tween/TweenManager.h"

namespace app {

namespace {
// The background the player sees where nothing is drawn: a deep night blue.
constexpr engine::Color kBackground{0.06f, 0.07f, 0.11f, 1.0f};
}  // namespace

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    engine::FrameLoop loop({.Headless = _options.Headless, .FixedFrameTime = _options.Dt});
    kit::rx::MainThreadDispatcher dispatcher;
    kit::rx::FrameScheduler timers;
    kit::tween::TweenManager tweens;
    engine::SceneRuntime runtime;
    engine::ComponentRegistry registry;
    engine::AssetDatabase assets(_options.Assets, runtime, registry);
    engine::SceneManager scenes(runtime, assets, &loop.Clock());

    // Work posted from other threads runs first thing in the next frame.
    loop.Add(engine::EFramePhase::FrameStart, [&](float) { dispatcher.RunPending(); });

    std::unique_ptr<engine::Window> window;
    if (!_options.Headless) {
        window = std::make_unique<engine::Window>(
            engine::WindowSettings{.Title = "Snipfall", .Width = _options.Width, .Height = _options.Height});
        loop.Add(engine::EFramePhase::Input, [&](float) {
            if (!window->PollEvents()) {
                loop.RequestQuit();
            }
        });
    }
    loop.Add(engine::EFramePhase::Update, [&](float dt) {
        scenes.Update();
        runtime.Update();
        timers.Tick(dt);
        tweens.Update(dt);
    });
    loop.Add(engine::EFramePhase::EndOfFrame, [&](float) { runtime.FlushDestroyed(); });
    if (window) {
        loop.Add(engine::EFramePhase::Render, [&](float) {
            window->Clear(kBackground);
            window->Present();
        });
    }
    // The first scene loads before the first frame, so a missing or broken file stops the run
    // with its message before anything is shown.
    scenes.LoadSceneNow(_options.Scene);
    loop.Run(_options.Frames.value_or(-1));
    return 0;
}

}  // namespace app
