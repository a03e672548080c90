/*
 * Hands the completion to a one-frame timer, so the next step starts from the timer's tick and not
 * from inside Do.
 */
#include "game/screens/loading/OpenLoadingWindowProcess.h"

#include <utility>

namespace game {

OpenLoadingWindowProcess::OpenLoadingWindowProcess(kit::signals::SignalBus& signalBus,
                                                   kit::rx::FrameScheduler& scheduler)
    : _signalBus(signalBus), _scheduler(scheduler) {}

void OpenLoadingWindowProcess::Do(std::function<void()> complete) {
    _nextFrame = _scheduler.TimerFrame(1).Subscribe(std::move(complete));
}

}  // namespace game
