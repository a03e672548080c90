#pragma once
// The countdown on the frame timers: one tick per second of unscaled time, first tick one second
// after the start. A countdown of 3 s reports 3, 2, 1 and 0 s, then Elapsed one tick later.

#include <chrono>

#include "game/services/IIntervalTimeManager.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/rx/SerialDisposable.h"
#include "kit/rx/Subject.h"

namespace game {

class IntervalTimeManager : public IIntervalTimeManager, public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<kit::rx::FrameScheduler&>;
    using Interfaces = kit::di::Interfaces<IIntervalTimeManager, kit::di::IDisposable>;

    /// scheduler (not owned) drives the ticks and must outlive this.
    explicit IntervalTimeManager(kit::rx::FrameScheduler& scheduler) : _scheduler(scheduler) {}

    kit::rx::Observable<kit::rx::Unit> Elapsed() const override { return _elapsed.AsObservable(); }
    kit::rx::Observable<std::chrono::milliseconds> RemainTimeUpdated() const override {
        return _remainTimeUpdated.AsObservable();
    }
    void StartTimer(std::chrono::milliseconds interval) override;
    /// Stops the running countdown; nothing more is published.
    void Dispose() override { _disposables.Dispose(); }

private:
    void OnTick();

    kit::rx::FrameScheduler& _scheduler;
    kit::rx::SerialDisposable _disposables;
    kit::rx::Subject<kit::rx::Unit> _elapsed;
    kit::rx::Subject<std::chrono::milliseconds> _remainTimeUpdated;
    const std::chrono::milliseconds _secondInterval{1000};
    std::chrono::milliseconds _remainTimeInterval{0};
};

}  // namespace game
