#pragma once
// Delayed actions on the frame timers; every action still pending is cancelled when the scope
// ends, so nothing runs against objects that are gone.

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "game/services/IScheduledExecutorService.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"

namespace game {

class ScheduledExecutorService : public IScheduledExecutorService, public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<kit::rx::FrameScheduler&>;
    using Interfaces = kit::di::Interfaces<IScheduledExecutorService, kit::di::IDisposable>;

    /// scheduler (not owned) drives the timers and must outlive this.
    explicit ScheduledExecutorService(kit::rx::FrameScheduler& scheduler) : _scheduler(scheduler) {}

    /// Each call is independent; a negative or non-finite delay is an error.
    void Schedule(std::function<void()> action, float delay) override;
    /// Cancels every pending action; later Schedule calls still work.
    void Dispose() override { _disposables.clear(); }
    /// Actions scheduled and not yet run or cancelled.
    std::size_t PendingCount() const { return _disposables.size(); }

private:
    kit::rx::FrameScheduler& _scheduler;
    // A group that forgets fired timers, so a long run does not pile up dead handles.
    std::unordered_map<std::uint64_t, kit::rx::Disposable> _disposables;
    std::uint64_t _nextId = 1;
};

}  // namespace game
