#pragma once
// The clocks of the frame loop. In headless runs every frame lasts exactly the fixed frame time,
// so two runs with the same input are identical.

#include <cstdint>

namespace engine {

struct FrameClock {
    /// Physics step length in seconds.
    static constexpr float FixedDeltaTime = 0.02f;
    /// Longest frame the loop accepts in seconds; a longer stall (a debugger, a dragged window)
    /// counts as this long so that physics does not try to catch up all at once.
    static constexpr float MaximumDeltaTime = 0.25f;

    /// Length of the current frame in seconds.
    float DeltaTime = 0.0f;
    /// Seconds since start-up: the sum of all frame times (measured or fixed).
    double RealtimeSinceStartup = 0.0;
    /// Frames begun since start-up; 0 during the first frame.
    std::int64_t FrameCount = -1;
    /// Fixed physics steps taken since start-up.
    std::int64_t FixedStepCount = 0;
};

}  // namespace engine
