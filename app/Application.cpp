#include "app/Application.h"

#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneRuntime.h"

namespace app {

namespace {
// The background the player sees where nothing is drawn: a deep night blue.
constexpr engine::Color kBackground{0.06f, 0.07f, 0.11f, 1.0f};
}  // namespace

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    engine::FrameLoop loop({.Headless = _options.Headless, .FixedFrameTime = _options.Dt});
    engine::SceneRuntime runtime;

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
    loop.Add(engine::EFramePhase::Update, [&](float) { runtime.Update(); });
    loop.Add(engine::EFramePhase::EndOfFrame, [&](float) { runtime.FlushDestroyed(); });
    if (window) {
        loop.Add(engine::EFramePhase::Render, [&](float) {
            window->Clear(kBackground);
            window->Present();
        });
    }
    loop.Run(_options.Frames.value_or(-1));
    return 0;
}

}  // namespace app
