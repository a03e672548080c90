/*
 * Runs level jobs in forked child processes and gathers their results over pipes, with each
 * message a single line of JSON. Evaluate groups the jobs into sweeps, writes one to each idle
 * worker and polls for answers; on the other side ServeJobs decodes a sweep, calls the work
 * function and writes the results back. No job index travels with a result, so the order of lines
 * is what ties a result to its job, and both sides must keep it. Closing a worker's input pipe
 * ends its loop, which is how the destructor stops the processes.
 */
#include "tools/solver/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tools::solver {

namespace {

// A pipe may take only part of the text in one write, so this loops until all of it is gone. A
// write interrupted by a signal is repeated; another failure throws.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error(std::string("solver worker pipe: ") + std::strerror(errno));
        }
        // If 4096 of 10000 bytes were taken, the next write starts at offset 4096 with 5904 left.
        done += static_cast<std::size_t>(n);
    }
}

// Reads up to a newline; false at the end of the input.
bool ReadLine(int fd, std::string& pending, std::string& line) {
    for (;;) {
        // Looks in the text kept from earlier reads first: a line may already be there, and
        // reading again could block.
        const auto end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            // What follows the newline belongs to the next line and stays in pending for the next
            // call.
            pending.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the input, a negative count a failed read. Both give false, and an
        // unfinished line left in pending is not handed out.
        if (n <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

// The whole life of a child process; it never returns into the constructor that forked it. The
// exit code is 0 when the input ends and 1 after an exception.
[[noreturn]] void ServeJobs(int in, int out, const WorkerPool::Work& work) {
    std::string pending;
    std::string line;
    int code = 0;
    try {
        while (ReadLine(in, pending, line)) {
            const Sweep sweep = DecodeSweep(line);
            const std::vector<RunResult> results = work(sweep);
            // The parent pairs results with jobs by position, so a missing or extra line would
            // shift every result after it.
            if (results.size() != sweep.Jobs.size()) {
                throw std::logic_error("solver worker: one result per job was expected");
            }
            // The lines are sent together once the whole sweep is played, so the parent sees
            // nothing of a sweep while it runs.
            std::string text;
            for (const RunResult& r : results) {
                text += EncodeResult(r) + "\n";
            }
            WriteAll(out, text);
        }
    } catch (...) {
        code = 1;
    }
    // No destructors of the parent's objects run in a worker.
    ::_exit(code);
}

}  // namespace

namespace {

// A cut becomes the array [rope, frame], or [rope, frame, [x1, y1, x2, y2, steps]] when it has a
// stroke of its own.
nlohmann::json EncodeRunJob(const RunJob& job) {
    nlohmann::json cuts = nlohmann::json::array();
    for (const Cut& cut : job.Cuts) {
        nlohmann::json entry = {cut.Rope, cut.Frame};
        if (cut.Stroke) {
            const WorldStroke& s = *cut.Stroke;
            entry.push_back({s.X1, s.Y1, s.X2, s.Y2, s.Steps});
        }
        cuts.push_back(std::move(entry));
    }
    return {{"after", job.FramesAfter},
            {"cuts", cuts},
            {"save", job.SaveWin.string()},
            {"replay", job.Replay.string()}};
}

// Reads what EncodeRunJob writes. The at() calls throw on a missing key, so a key renamed or added
// must change in both functions.
RunJob DecodeRunJob(const nlohmann::json& j) {
    RunJob job;
    job.FramesAfter = j.at("after").get<int>();
    job.SaveWin = j.at("save").get<std::string>();
    job.Replay = j.at("replay").get<std::string>();
    for (const auto& cut : j.at("cuts")) {
        Cut decoded{cut.at(0).get<std::string>(), cut.at(1).get<int>(), std::nullopt};
        // The length of the array tells whether a stroke follows; without one Stroke stays
        // nullopt.
        if (cut.size() > 2) {
            const nlohmann::json& s = cut.at(2);
            decoded.Stroke =
                WorldStroke{s.at(0).get<float>(), s.at(1).get<float>(), s.at(2).get<float>(),
                            s.at(3).get<float>(), s.at(4).get<int>()};
        }
        job.Cuts.push_back(std::move(decoded));
    }
    return job;
}

// The frames of a job's cuts in order: jobs near in it share most frames.
std::vector<int> CutFrames(const RunJob& job) {
    std::vector<int> frames;
    for (const Cut& c : job.Cuts) {
        frames.push_back(c.Frame);
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

}  // namespace

std::string EncodeSweep(const Sweep& sweep) {
    nlohmann::json jobs = nlohmann::json::array();
    for (const RunJob& job : sweep.Jobs) {
        jobs.push_back(EncodeRunJob(job));
    }
    // dump() without an indent puts everything on one line and escapes newlines inside strings, so
    // the newline added by the sender can mark the end of a message.
    return nlohmann::json{{"level", sweep.Level}, {"jobs", jobs}}.dump();
}

Sweep DecodeSweep(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);
    Sweep sweep{j.at("level").get<std::string>(), {}};
    for (const auto& job : j.at("jobs")) {
        sweep.Jobs.push_back(DecodeRunJob(job));
    }
    return sweep;
}

nlohmann::json EncodeStrokes(const std::vector<StrokeRecord>& strokes) {
    nlohmann::json out = nlohmann::json::array();
    for (const StrokeRecord& s : strokes) {
        out.push_back({{"from", {s.From.x, s.From.y, s.From.z}},
                       {"to", {s.To.x, s.To.y, s.To.z}},
                       {"steps", s.Steps},
                       {"ropes", s.Ropes}});
    }
    return out;
}

std::vector<StrokeRecord> DecodeStrokes(const nlohmann::json& j) {
    std::vector<StrokeRecord> strokes;
    for (const nlohmann::json& s : j) {
        const auto& from = s.at("from");
        const auto& to = s.at("to");
        strokes.push_back({{from[0].get<float>(), from[1].get<float>(), from[2].get<float>()},
                           {to[0].get<float>(), to[1].get<float>(), to[2].get<float>()},
                           s.at("steps").get<int>(),
                           s.at("ropes").get<std::vector<std::string>>()});
    }
    return strokes;
}

// The outcome travels by name and is turned back with OutcomeFromName, so the two must agree on
// each name a run can end with.
std::string EncodeResult(const RunResult& r) {
    return nlohmann::json{{"strokes", EncodeStrokes(r.Strokes)},
                          {"outcome", OutcomeName(r.Outcome)},
                          {"end", r.EndFrame},
                          {"made", r.CutsMade},
                          {"prompt", r.PromptFrame},
                          {"play", r.PlayFrame},
                          {"ropes", r.Ropes},
                          {"connected", r.Connected},
                          {"message", r.Message},
                          {"shared", r.Shared}}
        .dump();
}

RunResult DecodeResult(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);
    RunResult r;
    r.Outcome = OutcomeFromName(j.at("outcome").get<std::string>());
    r.EndFrame = j.at("end").get<int>();
    r.CutsMade = j.at("made").get<int>();
    r.PromptFrame = j.at("prompt").get<int>();
    r.PlayFrame = j.at("play").get<int>();
    r.Ropes = j.at("ropes").get<std::vector<std::string>>();
    r.Connected = j.at("connected").get<std::vector<std::string>>();
    r.Message = j.at("message").get<std::string>();
    r.Shared = j.at("shared").get<bool>();
    r.Strokes = DecodeStrokes(j.at("strokes"));
    return r;
}

// The work function reaches the workers through the memory copied by fork, not through a pipe.
// They see what it captured as it stood at that moment; later changes in the parent do not reach
// them.
WorkerPool::WorkerPool(int count, Work work, bool quiet) {
    // Output still buffered would be copied into each child and could be printed a second time
    // from there.
    std::fflush(nullptr);
    for (int i = 0; i < std::max(count, 1); ++i) {
        int toWorker[2];
        int fromWorker[2];
        if (::pipe(toWorker) != 0 || ::pipe(fromWorker) != 0) {
            throw std::runtime_error(std::string("solver: pipe failed: ") + std::strerror(errno));
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error(std::string("solver: fork failed: ") + std::strerror(errno));
        }
        if (pid == 0) {
            // The pipes of the workers before this one stay with the parent, or their workers
            // would never see the end of their input.
            for (const Worker& other : _workers) {
                ::close(other.ToWorker);
                ::close(other.FromWorker);
            }
            ::close(toWorker[1]);
            ::close(fromWorker[0]);
            if (quiet) {
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, STDOUT_FILENO);
                ::dup2(null, STDERR_FILENO);
            }
            ServeJobs(toWorker[0], fromWorker[1], work);
        }
        ::close(toWorker[0]);
        ::close(fromWorker[1]);
        // The parent keeps the writing end of one pipe and the reading end of the other.
        _workers.push_back({pid, toWorker[1], fromWorker[0], {}, {}});
    }
    // A worker that dies must surface as an error from Evaluate, not kill the parent.
    ::signal(SIGPIPE, SIG_IGN);
}

// All inputs are closed before the first wait, so the workers wind down side by side and not one
// after another.
WorkerPool::~WorkerPool() {
    for (Worker& w : _workers) {
        ::close(w.ToWorker);
    }
    for (Worker& w : _workers) {
        ::close(w.FromWorker);
        // The reading end is closed by now, so a worker blocked on a full result pipe is released
        // and waitpid can return.
        int status = 0;
        ::waitpid(w.Pid, &status, 0);
    }
}

std::vector<pid_t> WorkerPool::Pids() const {
    std::vector<pid_t> pids;
    for (const Worker& w : _workers) {
        pids.push_back(w.Pid);
    }
    return pids;
}

// Blocks until every job has its result. An empty list returns at once without touching a worker.
std::vector<RunResult> WorkerPool::Evaluate(const std::vector<LevelJob>& jobs) {
    // Sweeps: each level's plays dealt out in turn over as many sweeps as there are workers, in
    // the order of their cut frames, so that every sweep walks the whole span with few forks
    // between neighbours; replays of files alone.
    std::vector<std::pair<Sweep, std::vector<std::size_t>>> sweeps;
    std::map<std::string, std::vector<std::size_t>> plays;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].Job.Replay.empty()) {
            sweeps.push_back({{jobs[i].Level, {jobs[i].Job}}, {i}});
        } else {
            plays[jobs[i].Level].push_back(i);
        }
    }
    for (auto& [level, indices] : plays) {
        std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
            return CutFrames(jobs[a].Job) < CutFrames(jobs[b].Job);
        });
        // Never more sweeps than jobs: 3 jobs on 8 workers make 3 sweeps, none of them empty.
        const std::size_t count = std::min(indices.size(), _workers.size());
        // Replays and the levels handled before already have sweeps in the list, so this level's
        // start at an offset.
        const std::size_t first = sweeps.size();
        for (std::size_t k = 0; k < count; ++k) {
            sweeps.push_back({{level, {}}, {}});
        }
        for (std::size_t n = 0; n < indices.size(); ++n) {
            // Five sorted jobs over two sweeps: the first gets positions 0, 2 and 4, the second 1
            // and 3. The index list grows in step with the sweep's jobs.
            auto& [sweep, which] = sweeps[first + n % count];
            sweep.Jobs.push_back(jobs[indices[n]].Job);
            which.push_back(indices[n]);
        }
    }
    // The biggest first, so that a long sweep does not start last.
    std::stable_sort(sweeps.begin(), sweeps.end(), [](const auto& a, const auto& b) {
        return a.second.size() > b.second.size();
    });

    std::vector<RunResult> results(jobs.size());
    std::size_t next = 0;
    std::size_t done = 0;
    while (done < jobs.size()) {
        for (Worker& w : _workers) {
            // A worker with nothing due has gone back to reading its input, so even a sweep larger
            // than the pipe's buffer drains while it is written.
            if (w.Playing.empty() && next < sweeps.size()) {
                WriteAll(w.ToWorker, EncodeSweep(sweeps[next].first) + "\n");
                w.Playing = sweeps[next].second;
                // Indices 7, 2, 5 become 5, 2, 7, so pop_back yields them in the order the worker
                // answers.
                std::reverse(w.Playing.begin(), w.Playing.end());  // due from the back
                ++next;
            }
        }
        std::vector<pollfd> fds;
        std::vector<Worker*> which;
        for (Worker& w : _workers) {
            if (!w.Playing.empty()) {
                fds.push_back({w.FromWorker, POLLIN, 0});
                which.push_back(&w);
            }
        }
        // Waits without a time limit. The list cannot be empty here: while results are missing,
        // some worker is playing or was just given a sweep.
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("solver: poll failed: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A hang-up counts as well, so that the read below runs into the end of the input and
            // reports a dead worker.
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            Worker& worker = *which[i];
            // Lines already moved into Pending no longer make poll report the pipe. They must be
            // used up here, or the last results of a sweep could leave poll waiting for ever.
            std::string line;
            // Every whole line read is a result; a read with none waits for the next poll.
            do {
                if (!ReadLine(worker.FromWorker, worker.Pending, line)) {
                    throw std::runtime_error("solver: a worker process died while playing " +
                                             jobs[worker.Playing.back()].Level);
                }
                results[worker.Playing.back()] = DecodeResult(line);
                worker.Playing.pop_back();
                ++done;
            } while (!worker.Playing.empty() && worker.Pending.find('\n') != std::string::npos);
        }
    }
    return results;
}

}  // namespace tools::solver
