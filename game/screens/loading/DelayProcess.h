#pragma once
// Waits a number of frames (frame timer ticks) and ends. Disposing it stops a running wait, and
// the chain then never goes on.

#include <functional>

#include "game/screens/loading/Process.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/rx/IDisposable.h"

namespace game {

class DelayProcess : public Process, public kit::rx::IDisposable {
public:
    /// delay: frames to wait (0 waits one frame, as the frame timer does).
    DelayProcess(kit::rx::FrameScheduler& scheduler, int delay);

    void Do(std::function<void()> complete) override;
    void Dispose() noexcept override { _disposable.Dispose(); }
    /// True while no wait is running (before Do, after it fired, after Dispose).
    bool IsDisposed() const noexcept override { return _disposable.IsDisposed(); }

private:
    kit::rx::FrameScheduler& _scheduler;
    int _delay = 0;
    kit::rx::Disposable _disposable;
};

}  // namespace game
