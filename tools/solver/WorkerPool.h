#pragma once
// Level runs spread over worker processes. The workers are forked when the pool is made, which
// must happen before this process makes any GameHost: the game starts threads, and a fork copies
// only the thread that calls it. A worker reads a sweep a line from a pipe (jobs of one level,
// which it plays with PlaySweep so that they share the frames they have in common) and writes
// one result line per job back; the pool keeps every worker busy with one sweep at a time.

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

/// Jobs of one level that one worker plays together.
struct Sweep {
    std::string Level;
    std::vector<RunJob> Jobs;
};

/// One line of text for a sweep or a result (without the pointer events), and back.
std::string EncodeSweep(const Sweep& sweep);
Sweep DecodeSweep(const std::string& line);
std::string EncodeResult(const RunResult& result);
RunResult DecodeResult(const std::string& line);

class WorkerPool {
public:
    /// Plays a sweep: one result per job, in order.
    using Work = std::function<std::vector<RunResult>(const Sweep&)>;

    /// Forks count workers (at least one) that answer jobs with work; quiet: their standard
    /// output and error go to /dev/null.
    WorkerPool(int count, Work work, bool quiet);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Results in the order of jobs. The jobs of a level are dealt out over the workers as
    /// sweeps, a replay of a file goes alone. Throws std::runtime_error when a worker dies.
    std::vector<RunResult> Evaluate(const std::vector<LevelJob>& jobs);
    int Size() const { return static_cast<int>(_workers.size()); }
    std::vector<pid_t> Pids() const;

private:
    struct Worker {
        pid_t Pid = -1;
        int ToWorker = -1;
        int FromWorker = -1;
        std::string Pending;               // text read that does not yet end a line
        std::vector<std::size_t> Playing;  // indices of the jobs whose results are still due
    };

    std::vector<Worker> _workers;
};

}  // namespace tools::solver
