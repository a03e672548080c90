#pragma once
// Runs an action after a delay on the main thread.

#include <functional>

namespace game {

class IScheduledExecutorService {
public:
    virtual ~IScheduledExecutorService() = default;
    /// Calls action (if any) once, delay seconds of unscaled time from now.
    virtual void Schedule(std::function<void()> action, float delay) = 0;
};

}  // namespace game
