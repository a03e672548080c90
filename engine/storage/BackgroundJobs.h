#pragma once
// Work off the main thread, one new thread per job at the lowest priority the system grants
// (SCHED_IDLE, else nice 19), with its continuation run on the main thread by Poll, which the frame
// loop calls once per frame: a job seen finished in a Poll has its continuation run in that Poll.
// Jobs that run at the same time really run at the same time; there is no queue.
//
// Where the platform has no threads (the browser build), a job runs on the main thread at the
// start of the next Poll instead, and its continuation follows in that Poll: the same order of
// events, one frame later, without the concurrency.
//
// A job that throws has its exception text logged as an error and its failure continuation run
// instead of the normal one; nothing is lost silently.
//
// Teardown: C++ cannot stop a thread safely, so the destructor asks stoppable jobs to stop and then
// joins every thread; no continuation of an unpolled job runs. Joining (rather than detaching)
// keeps the threads from outliving what they use and leaves nothing behind for the leak checker;
// the cost is that teardown waits for a plain job to end. Abandon does the same for one job while
// the rest go on (an executor's disposal of its last job).
// Start, Abandon and Poll belong to the thread that made the object (the main thread).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

/// What a stoppable job checks to learn that its owner wants it to end. Our own rather than
/// std::stop_token, which not every standard library the game builds with has.
class StopToken {
public:
    explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : _flag(std::move(flag)) {}
    bool StopRequested() const { return _flag->load(std::memory_order_acquire); }

private:
    std::shared_ptr<const std::atomic<bool>> _flag;
};

class BackgroundJobs {
public:
    using JobId = std::uint64_t;
    using ErrorContinuation = std::function<void(const std::string& errorText)>;

    BackgroundJobs();
    /// Requests stop, joins every job thread; continuations of unpolled jobs never run.
    ~BackgroundJobs();

    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    /// Runs job on a new low-priority thread; onMainThread runs in the first Poll after it
    /// finished (never in the Poll that started it), onError instead if it threw.
    JobId Start(std::function<void()> job, std::function<void()> onMainThread,
                ErrorContinuation onError = {});
    /// Start for a job that checks its stop token, so that teardown need not wait for it.
    JobId StartStoppable(std::function<void(StopToken)> job, std::function<void()> onMainThread,
                         ErrorContinuation onError = {});

    /// Gives up a job: its continuations never run and a stoppable job is asked to stop; its
    /// thread is still joined (by a later Poll once it ends, or by the destructor). An unknown or
    /// already handled id is ignored.
    void Abandon(JobId id);

    /// Runs the continuations of the jobs found finished; returns how many ran. If a continuation
    /// throws, the exception leaves here and the other finished jobs wait for the next Poll.
    std::size_t Poll();

    /// Jobs started and not yet handled by Poll.
    std::size_t PendingCount() const { return _jobs.size(); }
    bool IsPending(JobId id) const;

    /// Lowers the calling thread to the lowest priority the system grants; false when both
    /// SCHED_IDLE and nice 19 were refused.
    static bool LowerCurrentThreadPriority();

private:
    struct Outcome;
    // A thread that is joined when it is destroyed or replaced, so that no job thread outlives
    // its entry (std::thread would end the process instead).
    struct JoiningThread {
        std::thread Thread;

        JoiningThread() = default;
        explicit JoiningThread(std::thread thread) : Thread(std::move(thread)) {}
        JoiningThread(JoiningThread&&) noexcept = default;
        JoiningThread& operator=(JoiningThread&& other) noexcept {
            Join();
            Thread = std::move(other.Thread);
            return *this;
        }
        ~JoiningThread() { Join(); }
        void Join() {
            if (Thread.joinable()) {
                Thread.join();
            }
        }
    };
    struct Job {
        JobId Id = 0;
        std::uint64_t StartedInPoll = 0;
        std::function<void()> OnMainThread;
        ErrorContinuation OnError;
        std::shared_ptr<Outcome> Result;
        std::shared_ptr<std::atomic<bool>> StopFlag;
        std::function<void()> Body;  // the job itself until a thread or Poll took it
        JoiningThread Thread;
        bool Abandoned = false;

        void RequestStop() const { StopFlag->store(true, std::memory_order_release); }
    };

    void CheckThread(const char* operation) const;
    /// Starts body on a new low-priority thread held by thread; false (body kept) where the
    /// platform has none, and Poll runs it. The one part that differs between platforms.
    static bool LaunchThread(JoiningThread& thread, std::function<void()>& body);
    static void RunContinuation(Job& job);

    std::thread::id _owner;
    std::vector<Job> _jobs;
    JobId _nextId = 1;
    std::uint64_t _pollCount = 0;
};

}  // namespace engine
