#pragma once
// The scheduler for tests and tools that want no waiting: the action runs inside Schedule.

#include <functional>

#include "game/services/IScheduledExecutorService.h"
#include "kit/di/Deps.h"

namespace game {

class ScheduledExecutorServiceEmpty : public IScheduledExecutorService {
public:
    using Interfaces = kit::di::Interfaces<IScheduledExecutorService>;

    /// Calls action at once, before returning; delay is ignored.
    void Schedule(std::function<void()> action, float /*delay*/) override {
        if (action) {
            action();
        }
    }
};

}  // namespace game
