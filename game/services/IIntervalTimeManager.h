#pragma once
// A countdown that reports the time left once per second and says when it has run out.

#include <chrono>

#include "kit/rx/Observable.h"
#include "kit/rx/Unit.h"

namespace game {

class IIntervalTimeManager {
public:
    virtual ~IIntervalTimeManager() = default;
    /// Fires once, one tick after the countdown reached zero.
    virtual kit::rx::Observable<kit::rx::Unit> Elapsed() const = 0;
    /// The time left: at the start and after every one-second tick.
    virtual kit::rx::Observable<std::chrono::milliseconds> RemainTimeUpdated() const = 0;
    /// Starts counting interval down, replacing a countdown that is still running.
    virtual void StartTimer(std::chrono::milliseconds interval) = 0;
};

}  // namespace game
