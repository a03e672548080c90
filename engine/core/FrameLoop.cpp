#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/MainLoopDriver.h"

namespace engine {

double SteadyFrameTimer::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyFrameTimer::SleepUntil(double time) {
    const std::chrono::duration<double> wait(time - Now());
    if (wait.count() > 0.0) {
        std::this_thread::sleep_for(wait);
    }
}

FrameLoop::FrameLoop(FrameLoopSettings settings, std::shared_ptr<IFrameTimer> timer)
    : _settings(settings),
      _timer(timer ? std::move(timer) : std::make_shared<SteadyFrameTimer>()) {}

HookList<float>& FrameLoop::Hooks(EFramePhase phase) {
    return _hooks[static_cast<int>(phase)];
}

FrameLoop::HookId FrameLoop::Add(EFramePhase phase, std::function<void(float)> fn) {
    return Hooks(phase).Add(std::move(fn));
}

void FrameLoop::Remove(EFramePhase phase, HookId id) {
    Hooks(phase).Remove(id);
}

float FrameLoop::NextDeltaTime() {
    if (_frameTimeSource) {
        if (const std::optional<float> given = _frameTimeSource(_clock.FrameCount + 1)) {
            // Measuring goes on, so that the first measured frame after the given ones is a
            // frame's length and not the whole time since the start.
            if (!_settings.Headless) {
                _lastFrame = _timer->Now();
                _started = true;
            }
            return *given;
        }
    }
    if (_settings.Headless) {
        return _settings.FixedFrameTime;
    }
    const double now = _timer->Now();
    float dt = _started ? static_cast<float>(now - _lastFrame) : _settings.FixedFrameTime;
    _lastFrame = now;
    _frameBegan = now;
    _started = true;
    return std::clamp(dt, 0.0f, FrameClock::MaximumDeltaTime);
}

void FrameLoop::RunFrame() {
    RunPhases(NextDeltaTime(), true);
    WaitForNextFrame();
}

void FrameLoop::RunFrameWithoutRender(float dt) {
    RunPhases(dt, false);
}

void FrameLoop::RunPhases(float dt, bool render) {
    _clock.DeltaTime = dt;
    _clock.RealtimeSinceStartup += dt;
    ++_clock.FrameCount;

    Hooks(EFramePhase::FrameStart).Call(dt);
    Hooks(EFramePhase::Input).Call(dt);

    // Accumulate in double, with a hair of tolerance, so that 1/60 s frames meet 0.02 s steps
    // without drift: exactly 5 steps every 6 frames.
    _fixedAccumulator += dt;
    int steps = 0;
    constexpr double step = FrameClock::FixedDeltaTime;
    while (_fixedAccumulator + 1e-9 >= step && steps < MaxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        ++_clock.FixedStepCount;
        Hooks(EFramePhase::FixedStep).Call(FrameClock::FixedDeltaTime);
    }
    if (steps == MaxFixedStepsPerFrame) {
        _fixedAccumulator = std::min(_fixedAccumulator, step);
    }

    Hooks(EFramePhase::AfterPhysics).Call(dt);
    Hooks(EFramePhase::Update).Call(dt);
    Hooks(EFramePhase::EndOfFrame).Call(dt);
    if (render) {
        Hooks(EFramePhase::Render).Call(dt);
    }
}

void FrameLoop::WaitForNextFrame() {
    if (_settings.Headless || _framePeriod <= 0.0 || MainLoopDriver::PacesFrames()) {
        return;
    }
    const double now = _timer->Now();
    if (_adaptive) {
        JudgePace(now - _frameBegan);
    }
    if (!_paced) {
        _paced = true;
        _nextFrameDue = now;
    }
    const double interval = _framePeriod * _periodsPerFrame;
    _nextFrameDue += interval;
    // More than a whole frame behind (a stall, a scene load): start the count again from now
    // rather than running frames back to back until the lost time is made up.
    if (_nextFrameDue + interval < now) {
        _nextFrameDue = now;
    }
    if (_nextFrameDue > now) {
        _timer->SleepUntil(_nextFrameDue);
    }
}

void FrameLoop::SetAdaptivePacing(bool adaptive) {
    _adaptive = adaptive;
    _workCount = 0;
    if (!adaptive) {
        _periodsPerFrame = 1;
    }
}

void FrameLoop::JudgePace(double work) {
    _work[static_cast<std::size_t>(_workCount++)] = work;
    if (_workCount < PacingWindowFrames) {
        return;
    }
    _workCount = 0;
    auto middle = _work.begin() + PacingWindowFrames / 2;
    std::nth_element(_work.begin(), middle, _work.end());
    const double periods = *middle / _framePeriod;  // the typical frame, in periods
    if (periods > _periodsPerFrame * SlowDownAbove) {
        _periodsPerFrame = std::min(MaxPeriodsPerFrame, static_cast<int>(std::ceil(periods)));
    } else if (_periodsPerFrame > 1 && periods < (_periodsPerFrame - 1) * SpeedUpBelow) {
        // The fewest periods the frames fit in with the same room.
        _periodsPerFrame = std::max(1, static_cast<int>(std::ceil(periods / SpeedUpBelow)));
    }
}

void FrameLoop::Run(std::int64_t maxFrames, std::function<void()> onEnd) {
    MainLoopDriver::Run(
        [this, maxFrames, ran = std::int64_t{0}]() mutable {
            if (_quitSource && _quitSource()) {
                _quit = true;
            }
            if (_quit || (maxFrames >= 0 && ran >= maxFrames)) {
                return false;
            }
            RunFrame();
            ++ran;
            return true;
        },
        std::move(onEnd));
}

}  // namespace engine
