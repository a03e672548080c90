#pragma once
// Level runs spread over worker processes. The workers are forked when the pool is made, which
// must happen before this process makes any GameHost: the game starts threads, and a fork copies
// only the thread that calls it. Each worker reads one job a line from a pipe, plays it and
// writes its result back a line; the pool keeps every worker busy with one job at a time.

#include <sys/types.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/solver/LevelRun.h"

namespace tools::solver {

/// A job for a level, by scene name.
struct LevelJob {
    std::string Level;
    RunJob Job;
};

/// One line of text for a job or a result (without the pointer events), and back.
std::string EncodeJob(const LevelJob& job);
LevelJob DecodeJob(const std::string& line);
std::string EncodeResult(const RunResult& result);
RunResult DecodeResult(const std::string& line);

class WorkerPool {
public:
    using Work = std::function<RunResult(const LevelJob&)>;

    /// Forks count workers (at least one) that answer jobs with work; quiet: their standard
    /// output and error go to /dev/null.
    WorkerPool(int count, Work work, bool quiet);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Results in the order of jobs. Throws std::runtime_error when a worker dies.
    std::vector<RunResult> Evaluate(const std::vector<LevelJob>& jobs);
    int Size() const { return static_cast<int>(_workers.size()); }
    std::vector<pid_t> Pids() const;

private:
    struct Worker {
        pid_t Pid = -1;
        int ToWorker = -1;
        int FromWorker = -1;
        std::string Pending;  // text read that does not yet end a line
    };

    std::vector<Worker> _workers;
};

}  // namespace tools::solver
