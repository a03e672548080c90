#pragma once
// Runs steps one after another, each starting when the one before it has completed.

#include <memory>

#include "game/screens/loading/IProcess.h"

namespace game {

class IProcessor {
public:
    virtual ~IProcessor() = default;
    /// Appends process to the queue; the processor owns it. Returns the processor, so that
    /// calls chain.
    virtual IProcessor& AddProcess(std::unique_ptr<IProcess> process) = 0;
    /// Starts the first queued process. The queue must not be empty.
    virtual void DoProcess() = 0;
};

}  // namespace game
