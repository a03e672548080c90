/*
 * Passes the completion to a frame timer and keeps the subscription in a member, so this step
 * holds the wait.
 */
#include "game/screens/loading/WaitFramesProcessor.h"

#include <utility>

namespace game {

WaitFramesProcessor::WaitFramesProcessor(kit::rx::FrameScheduler& scheduler, int frames)
    : _scheduler(scheduler), _frames(frames) {}

void WaitFramesProcessor::Do(std::function<void()> complete) {
    _timer = _scheduler.TimerFrame(_frames).Subscribe(std::move(complete));
}

}  // namespace game
