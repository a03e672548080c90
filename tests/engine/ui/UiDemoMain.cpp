// ui_demo: the UI toolkit's demo in a window. Prints "clicked <name>" on stdout for every button
// click, and with --print-layout the window point (top-left origin, as xdotool wants it) of
// every button's centre once the first frame is drawn:
//   button <name> <x> <y>
//
// Options: --frames N (stop after N frames), --screenshot FILE (PNG of the last frame),
// --size WxH (window size, 540x960 by default), --offscreen (draw without a visible window),
// --assets DIR (where fonts/ is), --print-layout, --exit-after NAME (quit one second after the
// button NAME is clicked, so that a screenshot shows what the click did).
//
// Blocks: init (window, input, tweens, runtime, demo), update (input, UI, tweens), draw, shutdown.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/GamepadDevices.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDemo.h"
#include "engine/ui/UiRenderer.h"
#include "kit/tween/TweenManager.h"

namespace {

struct DemoOptions {
    std::optional<long long> Frames;
    std::filesystem::path Screenshot;
    std::filesystem::path Assets = SNIPFALL_ASSETS_DIR;
    int Width = 540;
    int Height = 960;
    bool Offscreen = false;
    bool PrintLayout = false;
    std::string ExitAfter;
};

// Seconds the demo keeps running after the --exit-after click.
constexpr double kLingerSeconds = 1.0;

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        w = std::stoi(text.substr(0, x));
        h = std::stoi(text.substr(x + 1));
    } catch (const std::exception&) {
        return false;
    }
    return w > 0 && h > 0;
}

std::optional<DemoOptions> Parse(int argc, char** argv) {
    DemoOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            o.Frames = std::stoll(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            o.Screenshot = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            o.Assets = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o.Width, o.Height)) {
                std::fprintf(stderr, "ui_demo: --size must be WxH, e.g. 540x960\n");
                return std::nullopt;
            }
        } else if (arg == "--offscreen") {
            o.Offscreen = true;
        } else if (arg == "--exit-after" && hasValue) {
            o.ExitAfter = argv[++i];
        } else if (arg == "--print-layout") {
            o.PrintLayout = true;
        } else {
            std::fprintf(
                stderr,
                "ui_demo: unknown option %s\nusage: ui_demo [--frames N] [--screenshot FILE] "
                "[--size WxH] [--offscreen] [--assets DIR] [--print-layout] [--exit-after NAME]\n",
                arg.c_str());
            return std::nullopt;
        }
    }
    return o;
}

// Button centres in window points from the top-left, which is what xdotool moves to.
void PrintLayout(const engine::UiDemo& demo, const engine::Window& window) {
    const float sx =
        static_cast<float>(window.Width()) / static_cast<float>(window.DrawableWidth());
    const float sy =
        static_cast<float>(window.Height()) / static_cast<float>(window.DrawableHeight());
    for (const engine::Button* button : demo.Buttons) {
        const auto corners =
            button->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        const float cx = (corners[0].x + corners[2].x) * 0.5f;
        const float cy = (corners[0].y + corners[2].y) * 0.5f;
        std::printf(
            "button %s %d %d\n", engine::DemoButtonName(*button).c_str(),
            static_cast<int>(std::lround(cx * sx)),
            static_cast<int>(std::lround((static_cast<float>(window.DrawableHeight()) - cy) * sy)));
    }
    std::fflush(stdout);
}

int Run(const DemoOptions& options) {
    // ---- init
    engine::FrameLoop loop({.Headless = false});
    kit::tween::TweenManager tweens;
    engine::FrameClock uiClock;
    engine::Renderer renderer({.Target = options.Offscreen ? engine::ERenderTarget::Offscreen
                                                           : engine::ERenderTarget::Window,
                               .Width = options.Width,
                               .Height = options.Height,
                               .Title = "Snipfall UI demo"});
    engine::Input input(renderer.GetScreen().Width(), renderer.GetScreen().Height());
    engine::SceneRuntime runtime;
    runtime.SetService<engine::Input>(&input);
    runtime.SetService<kit::tween::TweenManager>(&tweens);
    runtime.SetService<engine::FrameClock>(&uiClock);
    renderer.Attach(runtime);
    runtime.CreateScene("UiDemo");
    engine::UiRenderer ui(renderer, options.Assets);
    engine::UiDemo demo = engine::BuildUiDemo(runtime);
    std::optional<double> quitAt;
    for (engine::Button* button : demo.Buttons) {
        const std::string name = engine::DemoButtonName(*button);
        button->OnClick().AddListener([&, name] {
            std::printf("clicked %s\n", name.c_str());
            std::fflush(stdout);
            if (name == options.ExitAfter) {
                quitAt = loop.Clock().RealtimeSinceStartup + kLingerSeconds;
            }
        });
    }

    engine::Window* window = renderer.GetWindow();
    engine::GamepadDevices pads;
    if (window != nullptr) {
        window->SetEventListener([&](const SDL_Event& e) {
            pads.HandleEvent(e);
            input.HandleEvent(e);
        });
    }

    // ---- update
    loop.Add(engine::EFramePhase::FrameStart, [&](float dt) { uiClock.DeltaTime = dt; });
    loop.Add(engine::EFramePhase::Input, [&](float) {
        input.BeginFrame();
        if (window != nullptr) {
            if (!window->PollEvents()) {
                loop.RequestQuit();
            }
            input.SetScreenSize(window->DrawableWidth(), window->DrawableHeight(), window->Width(),
                                window->Height());
        }
    });
    loop.Add(engine::EFramePhase::Update, [&](float dt) {
        runtime.Update();
        tweens.Update(dt);
    });
    loop.Add(engine::EFramePhase::EndOfFrame, [&](float) {
        runtime.FlushDestroyed();
        if (quitAt && loop.Clock().RealtimeSinceStartup >= *quitAt) {
            loop.RequestQuit();
        }
    });

    // ---- draw
    bool printed = false;
    loop.Add(engine::EFramePhase::Render, [&](float dt) {
        renderer.Render(runtime, dt);
        if (options.PrintLayout && !printed && window != nullptr) {
            PrintLayout(demo, *window);
            printed = true;
        }
    });
    loop.Run(options.Frames.value_or(-1));

    // ---- shutdown
    if (!options.Screenshot.empty()) {
        renderer.SaveScreenshot(options.Screenshot);
    }
    renderer.Detach(runtime);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<DemoOptions> options = Parse(argc, argv);
    if (!options) {
        return 2;
    }
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ui_demo: %s\n", e.what());
        return 1;
    }
}
