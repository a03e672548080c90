#include "engine/storage/BackgroundJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Written by the job thread once, then published by Finished (release); read by the main thread
// only after it saw Finished (acquire).
struct BackgroundJobs::Outcome {
    std::atomic<bool> Finished = false;
    bool Failed = false;
    std::string ErrorText;
};

BackgroundJobs::BackgroundJobs() : _owner(std::this_thread::get_id()) {}

BackgroundJobs::~BackgroundJobs() {
    for (Job& job : _jobs) {
        job.RequestStop();
    }
    // Each entry joins its thread as it goes; the continuations go with the jobs, unrun.
    _jobs.clear();
}

void BackgroundJobs::CheckThread(const char* operation) const {
    if (std::this_thread::get_id() != _owner) {
        throw std::logic_error(std::string("BackgroundJobs::") + operation +
                               " was called off the main thread; post to the main thread first");
    }
}

BackgroundJobs::JobId BackgroundJobs::Start(std::function<void()> job,
                                            std::function<void()> onMainThread,
                                            ErrorContinuation onError) {
    if (!job) {
        throw std::invalid_argument("BackgroundJobs::Start needs a job to run");
    }
    return StartStoppable([job = std::move(job)](StopToken) { job(); }, std::move(onMainThread),
                          std::move(onError));
}

BackgroundJobs::JobId BackgroundJobs::StartStoppable(std::function<void(StopToken)> job,
                                                     std::function<void()> onMainThread,
                                                     ErrorContinuation onError) {
    CheckThread("Start");
    if (!job) {
        throw std::invalid_argument("BackgroundJobs::Start needs a job to run");
    }
    auto outcome = std::make_shared<Outcome>();
    Job entry;
    entry.Id = _nextId++;
    entry.StartedInPoll = _pollCount;
    entry.OnMainThread = std::move(onMainThread);
    entry.OnError = std::move(onError);
    entry.Result = outcome;
    entry.StopFlag = std::make_shared<std::atomic<bool>>(false);
    StopToken stop(entry.StopFlag);
    entry.Body = [job = std::move(job), outcome, stop] {
        try {
            job(stop);
        } catch (const std::exception& e) {
            outcome->Failed = true;
            outcome->ErrorText = e.what();
        } catch (...) {
            outcome->Failed = true;
            outcome->ErrorText = "an exception that is not a std::exception";
        }
        outcome->Finished.store(true, std::memory_order_release);
    };
    LaunchThread(entry.Thread, entry.Body);
    _jobs.push_back(std::move(entry));
    return _jobs.back().Id;
}

std::size_t BackgroundJobs::Poll() {
    CheckThread("Poll");
    const std::uint64_t poll = ++_pollCount;
    std::size_t ran = 0;
    for (std::size_t i = 0; i < _jobs.size();) {
        if (_jobs[i].Body && _jobs[i].StartedInPoll < poll) {
            // No thread took it: it runs here, and its continuation below in this same Poll.
            std::function<void()> body = std::move(_jobs[i].Body);
            _jobs[i].Body = nullptr;
            body();
        }
        Job& candidate = _jobs[i];
        if (candidate.StartedInPoll >= poll ||
            !candidate.Result->Finished.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        // Taken out before its continuation runs, which may start new jobs (and so move _jobs).
        Job job = std::move(candidate);
        _jobs.erase(_jobs.begin() + static_cast<std::ptrdiff_t>(i));
        job.Thread.Join();
        if (!job.Abandoned) {
            ++ran;
        }
        RunContinuation(job);
    }
    return ran;
}

void BackgroundJobs::RunContinuation(Job& job) {
    if (job.Result->Failed) {
        // Also for an abandoned job: its failure may tell why something else went wrong.
        Log::Error("A background job failed: " + job.Result->ErrorText);
        if (job.OnError && !job.Abandoned) {
            job.OnError(job.Result->ErrorText);
        }
        return;
    }
    if (job.OnMainThread && !job.Abandoned) {
        job.OnMainThread();
    }
}

void BackgroundJobs::Abandon(JobId id) {
    CheckThread("Abandon");
    for (Job& job : _jobs) {
        if (job.Id == id) {
            job.Abandoned = true;
            job.RequestStop();
        }
    }
}

bool BackgroundJobs::IsPending(JobId id) const {
    return std::any_of(_jobs.begin(), _jobs.end(), [id](const Job& job) { return job.Id == id; });
}

}  // namespace engine
