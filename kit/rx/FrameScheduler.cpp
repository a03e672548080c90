/*
 * Turns calls of Tick into timer callbacks. The factory methods check their arguments and return
 * streams; subscribing to one locks the core, fills a TimerEntry from the current frame and time,
 * and adds it to the core's link list. Tick advances both clocks and then walks that list, firing
 * entries by kind. Streams and handles refer to the core weakly, so neither keeps it alive: once
 * it is gone, subscribing throws and disposing a handle does nothing.
 */
#include "kit/rx/FrameScheduler.h"

#include "kit/rx/detail/LinkList.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kit::rx {

namespace detail {

enum class ETimerKind { Frames, Seconds, Interval, EveryUpdate };

// The kind decides which fields count: Frames reads dueFrame, Seconds reads dueTime, Interval
// reads startTime, dueTime, period and count, and EveryUpdate needs none of them.
struct TimerEntry {
    ETimerKind kind = ETimerKind::Frames;
    std::int64_t dueFrame = 0;
    double startTime = 0.0;
    double dueTime = 0.0;
    double period = 0.0;
    std::int64_t count = 0;
    std::function<void(std::int64_t)> onTick;
    std::function<void()> onCompleted;
};

class FrameSchedulerCore final : public ILinkOwner,
                                 public std::enable_shared_from_this<FrameSchedulerCore> {
public:
    using Link = LinkList<TimerEntry>::Link;

    Disposable Add(TimerEntry entry) {
        if (!entry.onTick) {
            throw std::invalid_argument("A timer needs an OnNext handler");
        }
        const std::uint64_t token = _links.Add(std::move(entry));
        // Disposable takes token 0 as an empty handle, so the list must hand out non-zero tokens.
        return Disposable(weak_from_this(), token);
    }

    void Tick(double deltaSeconds) {
        // Checked before anything changes, so a refused Tick leaves frame and time as they were; a
        // NaN added to the sum would make every later time comparison fail.
        if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0) {
            throw std::invalid_argument(
                "FrameScheduler::Tick needs a finite frame time >= 0, got " +
                std::to_string(deltaSeconds));
        }
        if (_links.IsWalking()) {
            throw std::logic_error(
                "FrameScheduler::Tick was called from inside a timer callback; tick it once per "
                "frame from the frame loop only");
        }
        // A callback may destroy the FrameScheduler that owns this core.
        std::shared_ptr<FrameSchedulerCore> self = shared_from_this();
        // Both clocks move before the walk, so callbacks see the new frame and time; they stay
        // advanced if a callback throws.
        ++_frame;
        _time += deltaSeconds;
        // Links added by callbacks land behind the walk's end, so they wait for the next Tick.
        _links.Walk([this](Link& link) { FireIfDue(link); });
    }

    void Unlink(std::uint64_t token) noexcept override { _links.Unlink(token); }

    std::int64_t Frame() const noexcept { return _frame; }
    double Time() const noexcept { return _time; }
    std::size_t ActiveCount() const noexcept { return _links.LinkedCount(); }

private:
    bool IsReached(double dueTime) const noexcept {
        // Ten Ticks of 0.1 sum to just under 1.0 in double arithmetic; the tolerance lets a timer
        // due at 1.0 fire in the tenth Tick, not the eleventh.
        return _time + FrameScheduler::TIME_TOLERANCE >= dueTime;
    }

    void FireIfDue(Link& link) {
        TimerEntry& entry = link.payload;
        switch (entry.kind) {
            case ETimerKind::Frames:
                if (_frame >= entry.dueFrame) {
                    FireOnce(link);
                }
                break;
            case ETimerKind::Seconds:
                if (IsReached(entry.dueTime)) {
                    FireOnce(link);
                }
                break;
            case ETimerKind::Interval:
                // Catches up after a long Tick: with start 0, period 0.5 and time 1.6 it fires 0,
                // 1 and 2, then stops at due time 2.0. The link is tested again on each pass so
                // that a callback which ends its own timer gets no further fires.
                while (link.linked && IsReached(entry.dueTime)) {
                    // Count and due time move on before the callback runs, so one that throws has
                    // used up its index and the next Tick continues with the following one.
                    const std::int64_t index = entry.count++;
                    // From the start time, not from the last fire, so rounding never piles up.
                    entry.dueTime =
                        entry.startTime + static_cast<double>(entry.count + 1) * entry.period;
                    entry.onTick(index);
                }
                break;
            case ETimerKind::EveryUpdate:
                entry.onTick(_frame);
                break;
        }
    }

    void FireOnce(Link& link) {
        try {
            link.payload.onTick(0);
        } catch (...) {
            _links.End(link);  // a one-shot fires at most once, even when its callback throws
            throw;
        }
        // A callback that disposed its own timer gets no completion. Otherwise the link ends
        // first, so an onCompleted that throws cannot make the timer fire again; the payload is
        // still read after End and has to survive it.
        if (link.linked) {
            _links.End(link);
            if (link.payload.onCompleted) {
                link.payload.onCompleted();
            }
        }
    }

    LinkList<TimerEntry> _links;
    std::int64_t _frame = 0;
    double _time = 0.0;
};

}  // namespace detail

namespace {

using detail::ETimerKind;
using detail::FrameSchedulerCore;
using detail::TimerEntry;

std::shared_ptr<FrameSchedulerCore> LockCore(const std::weak_ptr<FrameSchedulerCore>& weak) {
    std::shared_ptr<FrameSchedulerCore> core = weak.lock();
    if (!core) {
        throw std::logic_error(
            "Subscribed to a timer of a FrameScheduler that no longer exists; keep the scheduler "
            "alive for as long as its timers are used");
    }
    return core;
}

/// A one-shot timer stream; `prepare` fills the due fields from the core's current frame and time.
template <class Prepare>
Observable<Unit> OneShot(const std::shared_ptr<FrameSchedulerCore>& core, Prepare prepare) {
    return Observable<Unit>(
        [weak = std::weak_ptr<FrameSchedulerCore>(core), prepare](Observer<Unit> observer) {
            std::shared_ptr<FrameSchedulerCore> locked = LockCore(weak);
            TimerEntry entry;
            // Runs at subscription, not when the stream was made, so each subscriber's wait starts
            // from its own moment.
            prepare(*locked, entry);
            entry.onTick = [next = std::move(observer.OnNext)](std::int64_t) { next(Unit{}); };
            entry.onCompleted = std::move(observer.OnCompleted);
            return locked->Add(std::move(entry));
        });
}

template <class Prepare>
Observable<std::int64_t> Repeating(const std::shared_ptr<FrameSchedulerCore>& core,
                                   Prepare prepare) {
    return Observable<std::int64_t>(
        [weak = std::weak_ptr<FrameSchedulerCore>(core), prepare](Observer<std::int64_t> observer) {
            std::shared_ptr<FrameSchedulerCore> locked = LockCore(weak);
            TimerEntry entry;
            prepare(*locked, entry);
            entry.onTick = std::move(observer.OnNext);
            entry.onCompleted = std::move(observer.OnCompleted);
            return locked->Add(std::move(entry));
        });
}

}  // namespace

// The core has to be owned by a shared_ptr, since it calls shared_from_this in Tick and
// weak_from_this in Add.
FrameScheduler::FrameScheduler() : _core(std::make_shared<FrameSchedulerCore>()) {}

FrameScheduler::~FrameScheduler() = default;

void FrameScheduler::Tick(double deltaSeconds) {
    std::shared_ptr<FrameSchedulerCore> core = _core;
    core->Tick(deltaSeconds);
}

Observable<Unit> FrameScheduler::TimerFrame(int frames) const {
    if (frames < 0) {
        throw std::invalid_argument("TimerFrame needs a frame count >= 0, got " +
                                    std::to_string(frames));
    }
    // Subscribed at frame 10, a wait of 1 gives due frame 11, which the next Tick reaches because
    // it raises the frame before comparing.
    const std::int64_t wait = frames == 0 ? 1 : frames;
    return OneShot(_core, [wait](const FrameSchedulerCore& core, TimerEntry& entry) {
        entry.kind = ETimerKind::Frames;
        entry.dueFrame = core.Frame() + wait;
    });
}

Observable<Unit> FrameScheduler::Timer(double seconds) const {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument("Timer needs a finite duration >= 0 seconds, got " +
                                    std::to_string(seconds));
    }
    return OneShot(_core, [seconds](const FrameSchedulerCore& core, TimerEntry& entry) {
        entry.kind = ETimerKind::Seconds;
        entry.dueTime = core.Time() + seconds;
    });
}

Observable<std::int64_t> FrameScheduler::Interval(double seconds) const {
    // Zero is refused here, unlike in Timer: the due time would never move past the current time
    // and the catch-up loop would not end.
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        throw std::invalid_argument("Interval needs a finite period > 0 seconds, got " +
                                    std::to_string(seconds));
    }
    return Repeating(_core, [seconds](const FrameSchedulerCore& core, TimerEntry& entry) {
        entry.kind = ETimerKind::Interval;
        entry.startTime = core.Time();
        entry.period = seconds;
        entry.dueTime = core.Time() + seconds;
    });
}

Observable<std::int64_t> FrameScheduler::EveryUpdate() const {
    return Repeating(_core, [](const FrameSchedulerCore&, TimerEntry& entry) {
        entry.kind = ETimerKind::EveryUpdate;
    });
}

std::int64_t FrameScheduler::FrameCount() const noexcept {
    return _core->Frame();
}

double FrameScheduler::Time() const noexcept {
    return _core->Time();
}

std::size_t FrameScheduler::ActiveCount() const noexcept {
    return _core->ActiveCount();
}

}  // namespace kit::rx
