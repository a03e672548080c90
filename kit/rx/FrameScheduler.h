#pragma once
// Timers driven by the frame loop. The engine calls Tick once per frame, in the per-frame update,
// with the frame's unscaled duration; a "frame" here is one Tick. Timers are cold streams: each
// Subscribe starts its own timer at that moment, and disposing the handle stops it.
//
// Exact rules:
// - A timer never fires inside Subscribe nor in the Tick during which it was subscribed; the
//   earliest is the next Tick.
// - TimerFrame(n) fires once in the n-th Tick after subscribing (TimerFrame(1): the next Tick;
//   TimerFrame(0) is the same as TimerFrame(1)), then completes.
// - Timer(s) fires once in the first Tick that brings the time since subscribing to at least s,
//   then completes. Interval(s) fires with 0, 1, 2 ... at s, 2s, 3s ... after subscribing (due
//   times do not drift); a Tick longer than s fires it once per period that has passed.
// - Within one Tick, timers fire in the order they were subscribed.
// - Due times within TIME_TOLERANCE count as reached, so 60 Ticks of 1/60 s make one second.
// Subscribing and disposing timers from inside a timer callback is safe. A Tick allocates nothing
// unless a timer was added or ended. Main thread only.

#include "kit/rx/Observable.h"
#include "kit/rx/Unit.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kit::rx {

namespace detail {
class FrameSchedulerCore;
}

class FrameScheduler {
public:
    /// Seconds; absorbs the rounding of summed frame times.
    static constexpr double TIME_TOLERANCE = 1.0e-6;

    FrameScheduler();
    ~FrameScheduler();

    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;
    FrameScheduler(FrameScheduler&&) = delete;
    FrameScheduler& operator=(FrameScheduler&&) = delete;

    /// Advances one frame of `deltaSeconds` (unscaled, finite, >= 0) and fires what is due.
    /// A callback that throws ends this Tick (a one-shot timer whose callback threw is over);
    /// the timers after it in the order fire in the next Tick.
    void Tick(double deltaSeconds);

    /// Fires once after `frames` Ticks (>= 0; 0 counts as 1), then completes.
    Observable<Unit> TimerFrame(int frames) const;
    /// Fires once when `seconds` (>= 0) of unscaled time have passed, then completes.
    Observable<Unit> Timer(double seconds) const;
    /// Fires every `seconds` (> 0) with the count of earlier fires; never completes.
    Observable<std::int64_t> Interval(double seconds) const;
    /// Fires in every Tick after subscribing with that Tick's frame number; never completes.
    Observable<std::int64_t> EveryUpdate() const;

    /// Number of Ticks so far.
    std::int64_t FrameCount() const noexcept;
    /// Sum of all Tick durations, in seconds.
    double Time() const noexcept;
    /// Timers currently running.
    std::size_t ActiveCount() const noexcept;

private:
    std::shared_ptr<detail::FrameSchedulerCore> _core;
};

}  // namespace kit::rx
