#include "game/screens/loading/DelayProcess.h"

#include <utility>

namespace game {

DelayProcess::DelayProcess(kit::rx::FrameScheduler& scheduler, int delay)
    : _scheduler(scheduler), _delay(delay) {}

void DelayProcess::Do(std::function<void()> complete) {
    _disposable = _scheduler.TimerFrame(_delay).Subscribe([this, complete = std::move(complete)] {
        // Copied out before the timer is ended, since ending it may free this very callback.
        std::function<void()> done = complete;
        _disposable.Dispose();
        done();
    });
}

}  // namespace game
