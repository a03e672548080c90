/*
 * Each Schedule call stores its timer's handle under a fresh id, and the timer's callback erases
 * that entry before running the action, so PendingCount does not include an action that is already
 * running.
 */
#include "game/services/ScheduledExecutorService.h"

#include <utility>

namespace game {

void ScheduledExecutorService::Schedule(std::function<void()> action, float delay) {
    const std::uint64_t id = _nextId++;
    kit::rx::Disposable timer = _scheduler.Timer(static_cast<double>(delay))
                                    .Subscribe([this, id, action = std::move(action)] {
                                        // Copies first: dropping the handle may release this
                                        // closure.
                                        std::function<void()> run = action;
                                        ScheduledExecutorService* self = this;
                                        // Erasing before the run lets the action call Schedule or
                                        // Dispose without its own handle still in the map.
                                        self->_disposables.erase(id);
                                        if (run) {
                                            run();
                                        }
                                    });
    _disposables.emplace(id, std::move(timer));
}

}  // namespace game
