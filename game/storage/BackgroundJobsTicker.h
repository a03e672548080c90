#pragma once
// Delivers the continuations of background jobs once per frame: registered in the project scope
// as a ticker beside the one engine::BackgroundJobs that the executors share.

#include "engine/storage/BackgroundJobs.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class BackgroundJobsTicker final : public kit::di::ITickable {
public:
    using Inject = kit::di::Deps<engine::BackgroundJobs&>;
    using Interfaces = kit::di::Interfaces<kit::di::ITickable>;

    explicit BackgroundJobsTicker(engine::BackgroundJobs& jobs) : _jobs(jobs) {}

    /// Runs the continuations of the jobs that finished since the last frame.
    void Tick() override { _jobs.Poll(); }

private:
    engine::BackgroundJobs& _jobs;
};

}  // namespace game
