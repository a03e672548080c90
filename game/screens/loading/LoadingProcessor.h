#pragma once
// The processor of one scene change: a first-in-first-out queue of steps. Each step starts inside
// the completion call of the step before it, so two steps of one chain never run together.
//
// Finished steps stay owned (and alive) until the processor is destroyed: a step usually calls
// its completion from inside one of its own callbacks, and destroying it there would pull the
// ground from under that callback. A chain is only a handful of small objects.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/screens/loading/ILoadingProcessor.h"
#include "game/screens/loading/IProcess.h"
#include "game/screens/loading/IProgressable.h"

namespace game {

class LoadingProcessor : public ILoadingProcessor {
public:
    LoadingProcessor();
    ~LoadingProcessor() override;
    LoadingProcessor(const LoadingProcessor&) = delete;
    LoadingProcessor& operator=(const LoadingProcessor&) = delete;

    LoadingProcessor& AddProcess(std::unique_ptr<IProcess> process) override;
    /// Takes the first process out of the queue and starts it. Throws std::logic_error when the
    /// queue is empty.
    void DoProcess() override;
    float Progress() const override;

    /// The chain is over: its last process completed, or a process threw when it was started
    /// (the error then propagates and the steps after it never run).
    bool IsFinished() const { return _finished; }
    /// Called once, when IsFinished turns true; the processor must not be destroyed from inside
    /// the call (its last step is still on the stack).
    void SetOnFinished(std::function<void()> onFinished) { _onFinished = std::move(onFinished); }

private:
    void OnProcessComplete();
    void Start(IProcess& process);
    void Finish();

    std::deque<IProcess*> _processes;
    std::vector<IProgressable*> _progressables;
    std::vector<std::unique_ptr<IProcess>> _owned;
    /// The completion routine handed to every step; made once.
    std::function<void()> _completion;
    std::function<void()> _onFinished;
    bool _finished = false;
};

}  // namespace game
