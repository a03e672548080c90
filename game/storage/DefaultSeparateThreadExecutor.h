#pragma once
// The executors of the running game, on the engine's background jobs: every job gets a new
// thread at the lowest priority, and its continuation runs in the BackgroundJobs::Poll after it
// finished. All executors share the project scope's one engine::BackgroundJobs, which
// BackgroundJobsTicker polls once per frame; there is no worker thread and no job queue, so jobs
// started close together run at the same time.
//
// Teardown: DefaultSeparateThreadExecutor<> (the file writer) gives up its last job on Dispose,
// so that job's continuation never runs; the job itself still runs to its end, because a thread
// cannot be stopped halfway through a file write without leaving the write torn.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/storage/BackgroundJobs.h"
#include "game/storage/ISeparateThreadExecutor.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

template <typename T = void>
class DefaultSeparateThreadExecutor final : public ISeparateThreadExecutor<T> {
public:
    using Inject = kit::di::Deps<engine::BackgroundJobs&>;
    using Interfaces = kit::di::Interfaces<ISeparateThreadExecutor<T>>;

    /// jobs (not owned) runs the threads; it must outlive every job started here.
    explicit DefaultSeparateThreadExecutor(engine::BackgroundJobs& jobs) : _jobs(jobs) {}

protected:
    void Run(std::function<T()> val, std::function<void(T)> mainThreadAction,
             ExecutorErrorAction onError) override {
        // Written by the job's thread once; read on the main thread after Poll saw it finish.
        auto result = std::make_shared<std::optional<T>>();
        _jobs.Start([val = std::move(val), result] { result->emplace(val()); },
                    [result, action = std::move(mainThreadAction)] {
                        if (action) {
                            action(std::move(**result));
                        }
                    },
                    std::move(onError));
    }

private:
    engine::BackgroundJobs& _jobs;
};

template <>
class DefaultSeparateThreadExecutor<void> final : public ISeparateThreadExecutor<void>,
                                                  public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<engine::BackgroundJobs&>;
    using Interfaces = kit::di::Interfaces<ISeparateThreadExecutor<void>, kit::di::IDisposable>;

    /// jobs (not owned) runs the threads; it must outlive every job started here.
    explicit DefaultSeparateThreadExecutor(engine::BackgroundJobs& jobs) : _jobs(jobs) {}

    /// Gives up the last job started here: its continuation never runs.
    void Dispose() override {
        if (_lastJob.has_value()) {
            _jobs.Abandon(*_lastJob);
            _lastJob.reset();
        }
    }

protected:
    void Run(std::function<void()> action, std::function<void()> mainThreadAction,
             ExecutorErrorAction onError) override {
        _lastJob = _jobs.Start(std::move(action), std::move(mainThreadAction), std::move(onError));
    }

private:
    engine::BackgroundJobs& _jobs;
    std::optional<engine::BackgroundJobs::JobId> _lastJob;
};

}  // namespace game
