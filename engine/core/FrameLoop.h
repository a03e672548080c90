#pragma once
// The frame loop: each frame runs, in order, the frame-start hooks (the main-thread dispatcher),
// input, as many fixed physics steps as the frame time asks (at most MaxFixedStepsPerFrame), the
// after-physics hooks (trigger callbacks), the per-frame hooks (world, tweens, timers), the
// end-of-frame hooks (deferred destruction) and render. A paced loop then sleeps until the next
// frame is due, so that a display without vertical sync does not turn the loop into a spin.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/HookList.h"

namespace engine {

enum class EFramePhase { FrameStart, Input, FixedStep, AfterPhysics, Update, EndOfFrame, Render };

/// The loop's view of time: the steady clock and a sleep, behind a seam so that tests can run
/// the loop on a clock of their own.
class IFrameTimer {
public:
    virtual ~IFrameTimer() = default;
    /// Seconds on a monotonic clock.
    virtual double Now() = 0;
    /// Returns once Now() has reached time (at once when it already has).
    virtual void SleepUntil(double time) = 0;
};

/// std::chrono::steady_clock and std::this_thread::sleep_for.
class SteadyFrameTimer final : public IFrameTimer {
public:
    double Now() override;
    void SleepUntil(double time) override;
};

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

    /// timer null: the steady clock.
    explicit FrameLoop(FrameLoopSettings settings = {}, std::shared_ptr<IFrameTimer> timer = {});

    /// Registers fn for a phase, called every frame in registration order. Fixed-step hooks get
    /// the step length; the others get the frame time.
    HookId Add(EFramePhase phase, std::function<void(float)> fn);
    void Remove(EFramePhase phase, HookId id);

    /// Runs one frame.
    void RunFrame();
    /// Runs one frame of length dt without its render phase and without pacing: how a replay
    /// plays frames it does not show. Hooks may call it (a hook then runs inside itself).
    void RunFrameWithoutRender(float dt);

    /// Where a frame's length comes from before it is measured or fixed: a recording made in a
    /// window gives the frame times it measured. Asked with the number the frame will have;
    /// nothing: the frame is measured (or fixed) as usual. Empty: no source.
    void SetFrameTimeSource(std::function<std::optional<float>(std::int64_t frame)> source) {
        _frameTimeSource = std::move(source);
    }

    /// The clocks with the physics time not yet stepped: what a replay goes back to.
    struct TimeState {
        FrameClock Clock;
        double FixedAccumulator = 0.0;
    };
    TimeState GetTimeState() const { return {_clock, _fixedAccumulator}; }
    /// Sets the clocks as they were; the measured time of a real-time loop goes on as before.
    void SetTimeState(const TimeState& state) {
        _clock = state.Clock;
        _fixedAccumulator = state.FixedAccumulator;
    }
    /// Runs frames until RequestQuit, until the quit source says so (checked before every frame)
    /// or until maxFrames frames ran (negative: no limit); then onEnd, if given. In the browser
    /// Run returns at once and the frames follow (see MainLoopDriver).
    void Run(std::int64_t maxFrames = -1, std::function<void()> onEnd = {});
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    /// A request to quit from outside the frame's hooks (a signal's flag); empty: none.
    void SetQuitSource(std::function<bool()> source) { _quitSource = std::move(source); }

    /// Frames of a real-time loop then start at most once per period seconds: the loop sleeps
    /// out what is left of the period after a frame, and a frame that ran late is not made up
    /// for by a burst of frames. 0 (the default) and headless runs: no sleep.
    void SetFramePeriod(double period) { _framePeriod = period; }
    double FramePeriod() const { return _framePeriod; }

    /// Where frames cannot keep to the period (a CPU rasteriser drawing a big window) they are
    /// paced to a whole number of periods instead: each drawn frame is then shown for the same
    /// number of display refreshes, which looks steadier than frames that miss one refresh in
    /// two or three. Judged on the median work of each PacingWindowFrames frames (a stall such
    /// as a scene load does not count): over SlowDownAbove of the frames' slot it takes more
    /// periods (at most MaxPeriodsPerFrame), under SpeedUpBelow of a slot one period shorter it
    /// takes fewer. Off by default: where vertical sync holds, the wait for the display is in
    /// the frame's work and would read as work.
    void SetAdaptivePacing(bool adaptive);
    bool AdaptivePacing() const { return _adaptive; }
    /// Periods each frame lasts: 1 unless adaptive pacing chose more.
    int PeriodsPerFrame() const { return _periodsPerFrame; }
    static constexpr int PacingWindowFrames = 30;
    static constexpr int MaxPeriodsPerFrame = 4;
    static constexpr double SlowDownAbove = 1.15;
    static constexpr double SpeedUpBelow = 0.75;

    const FrameClock& Clock() const { return _clock; }
    const FrameLoopSettings& Settings() const { return _settings; }

private:
    float NextDeltaTime();
    void RunPhases(float dt, bool render);
    void WaitForNextFrame();
    void JudgePace(double work);
    HookList<float>& Hooks(EFramePhase phase);

    FrameLoopSettings _settings;
    FrameClock _clock;
    double _fixedAccumulator = 0.0;
    std::function<bool()> _quitSource;
    std::function<std::optional<float>(std::int64_t)> _frameTimeSource;
    bool _quit = false;
    bool _started = false;
    double _lastFrame = 0.0;
    std::shared_ptr<IFrameTimer> _timer;
    double _framePeriod = 0.0;
    bool _paced = false;
    double _nextFrameDue = 0.0;
    double _frameBegan = 0.0;
    bool _adaptive = false;
    int _periodsPerFrame = 1;
    std::array<double, PacingWindowFrames> _work{};
    int _workCount = 0;
    HookList<float> _hooks[7];
};

}  // namespace engine
