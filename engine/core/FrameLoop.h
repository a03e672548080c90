#pragma once
// The frame loop: each frame runs, in order, the frame-start hooks (the main-thread dispatcher),
// input, as many fixed physics steps as the frame time asks (at most MaxFixedStepsPerFrame), the
// after-physics hooks (trigger callbacks), the per-frame hooks (world, tweens, timers), the
// end-of-frame hooks (deferred destruction) and render.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/HookList.h"

namespace engine {

enum class EFramePhase { FrameStart, Input, FixedStep, AfterPhysics, Update, EndOfFrame, Render };

struct FrameLoopSettings {
    /// Headless: no real time; every frame lasts FixedFrameTime and runs as fast as it can.
    bool Headless = true;
    /// Frame time in seconds for headless runs (1/60 by default).
    float FixedFrameTime = 1.0f / 60.0f;
};

class FrameLoop {
public:
    using HookId = std::uint64_t;
    /// Fixed steps a single frame may take; the rest of a long frame's physics time is dropped.
    static constexpr int MaxFixedStepsPerFrame = 5;

    explicit FrameLoop(FrameLoopSettings settings = {});

    /// Registers fn for a phase, called every frame in registration order. Fixed-step hooks get
    /// the step length; the others get the frame time.
    HookId Add(EFramePhase phase, std::function<void(float)> fn);
    void Remove(EFramePhase phase, HookId id);

    /// Runs one frame.
    void RunFrame();
    /// Runs frames until RequestQuit, until the quit source says so (checked before every frame)
    /// or until maxFrames frames ran (negative: no limit); then onEnd, if given. In the browser
    /// Run returns at once and the frames follow (see MainLoopDriver).
    void Run(std::int64_t maxFrames = -1, std::function<void()> onEnd = {});
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    /// A request to quit from outside the frame's hooks (a signal's flag); empty: none.
    void SetQuitSource(std::function<bool()> source) { _quitSource = std::move(source); }

    const FrameClock& Clock() const { return _clock; }
    const FrameLoopSettings& Settings() const { return _settings; }

private:
    float NextDeltaTime();
    HookList<float>& Hooks(EFramePhase phase);

    FrameLoopSettings _settings;
    FrameClock _clock;
    double _fixedAccumulator = 0.0;
    std::function<bool()> _quitSource;
    bool _quit = false;
    bool _started = false;
    std::chrono::steady_clock::time_point _lastFrame;
    HookList<float> _hooks[7];
};

}  // namespace engine
