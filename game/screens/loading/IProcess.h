#pragma once
// One step of a scene change: it starts when asked and reports once when it is over, so that the
// processor can start the next step from inside that report.

#include <functional>

namespace game {

class IProcess {
public:
    virtual ~IProcess() = default;
    /// Starts the step; calls complete exactly once when the step is finished (at once, or in a
    /// later frame).
    virtual void Do(std::function<void()> complete) = 0;
};

}  // namespace game
