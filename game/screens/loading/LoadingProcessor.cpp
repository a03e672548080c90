/*
 * Runs a queue of steps by handing each the same completion routine, which pops the next step and
 * starts it. AddProcess files a step under its owner list, the waiting queue and, where it
 * applies, the progress list; DoProcess starts the first one, and Finish reports the end once the
 * queue is empty or a start has thrown.
 */
#include "game/screens/loading/LoadingProcessor.h"

#include <stdexcept>
#include <utility>

namespace game {

LoadingProcessor::LoadingProcessor() : _completion([this] { OnProcessComplete(); }) {}

LoadingProcessor::~LoadingProcessor() = default;

LoadingProcessor& LoadingProcessor::AddProcess(std::unique_ptr<IProcess> process) {
    if (!process) {
        throw std::invalid_argument("LoadingProcessor::AddProcess got a null process");
    }
    IProcess& added = *process;
    _owned.push_back(std::move(process));
    _processes.push_back(&added);
    // Progress is optional for a step. One without it is left out of the mean and does not pull it
    // down.
    if (auto* progressable = dynamic_cast<IProgressable*>(&added)) {
        _progressables.push_back(progressable);
    }
    return *this;
}

void LoadingProcessor::DoProcess() {
    if (_processes.empty()) {
        throw std::logic_error(
            "LoadingProcessor::DoProcess was called with no process in the queue; add the steps "
            "with AddProcess before starting the chain");
    }
    IProcess& first = *_processes.front();
    _processes.pop_front();
    Start(first);
}

float LoadingProcessor::Progress() const {
    if (_progressables.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const IProgressable* progressable : _progressables) {
        sum += progressable->Progress();
    }
    // With two progressable steps, one done and one half way, this gives (1 + 0.5) / 2 = 0.75.
    return sum / static_cast<float>(_progressables.size());
}

void LoadingProcessor::OnProcessComplete() {
    if (_processes.empty()) {
        Finish();
        return;
    }
    IProcess& next = *_processes.front();
    _processes.pop_front();
    Start(next);
}

void LoadingProcessor::Start(IProcess& process) {
    try {
        process.Do(_completion);
    } catch (...) {
        // The steps after a failed one never run; the chain is over as far as its owner cares.
        _processes.clear();
        Finish();
        throw;
    }
}

void LoadingProcessor::Finish() {
    // Steps that complete at once nest their Start calls, so one error can pass through several
    // catch blocks and reach this point repeatedly.
    if (_finished) {
        return;
    }
    _finished = true;
    if (_onFinished) {
        _onFinished();
    }
}

}  // namespace game
