#include "tools/solver/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tools::solver {

namespace {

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
        done += static_cast<std::size_t>(n);
    }
}

// Reads up to a newline; false at the end of the input.
bool ReadLine(int fd, std::string& pending, std::string& line) {
    for (;;) {
        const auto end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

[[noreturn]] void ServeJobs(int in, int out, const WorkerPool::Work& work) {
    std::string pending;
    std::string line;
    int code = 0;
    try {
        while (ReadLine(in, pending, line)) {
            WriteAll(out, EncodeResult(work(DecodeJob(line))) + "\n");
        }
    } catch (...) {
        code = 1;
    }
    // No destructors of the parent's objects run in a worker.
    ::_exit(code);
}

}  // namespace

std::string EncodeJob(const LevelJob& job) {
    nlohmann::json cuts = nlohmann::json::array();
    for (const Cut& cut : job.Job.Cuts) {
        nlohmann::json entry = {cut.Rope, cut.Frame};
        if (cut.Stroke) {
            const WorldStroke& s = *cut.Stroke;
            entry.push_back({s.X1, s.Y1, s.X2, s.Y2, s.Steps});
        }
        cuts.push_back(std::move(entry));
    }
    return nlohmann::json{{"level", job.Level}, {"after", job.Job.FramesAfter}, {"cuts", cuts}}
        .dump();
}

LevelJob DecodeJob(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);
    LevelJob job{j.at("level").get<std::string>(), {}};
    job.Job.FramesAfter = j.at("after").get<int>();
    for (const auto& cut : j.at("cuts")) {
        Cut decoded{cut.at(0).get<std::string>(), cut.at(1).get<int>(), std::nullopt};
        if (cut.size() > 2) {
            const nlohmann::json& s = cut.at(2);
            decoded.Stroke =
                WorldStroke{s.at(0).get<float>(), s.at(1).get<float>(), s.at(2).get<float>(),
                            s.at(3).get<float>(), s.at(4).get<int>()};
        }
        job.Job.Cuts.push_back(std::move(decoded));
    }
    return job;
}

std::string EncodeResult(const RunResult& r) {
    return nlohmann::json{
        {"outcome", OutcomeName(r.Outcome)}, {"end", r.EndFrame},   {"made", r.CutsMade},
        {"prompt", r.PromptFrame},           {"play", r.PlayFrame}, {"ropes", r.Ropes},
        {"connected", r.Connected},          {"message", r.Message}}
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
    return r;
}

WorkerPool::WorkerPool(int count, Work work, bool quiet) {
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
        _workers.push_back({pid, toWorker[1], fromWorker[0], {}});
    }
    // A worker that dies must surface as an error from Evaluate, not kill the parent.
    ::signal(SIGPIPE, SIG_IGN);
}

WorkerPool::~WorkerPool() {
    for (Worker& w : _workers) {
        ::close(w.ToWorker);
    }
    for (Worker& w : _workers) {
        ::close(w.FromWorker);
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

std::vector<RunResult> WorkerPool::Evaluate(const std::vector<LevelJob>& jobs) {
    std::vector<RunResult> results(jobs.size());
    std::vector<long> busy(_workers.size(), -1);  // index of the job each worker plays
    std::size_t next = 0;
    std::size_t done = 0;
    while (done < jobs.size()) {
        for (std::size_t w = 0; w < _workers.size() && next < jobs.size(); ++w) {
            if (busy[w] < 0) {
                WriteAll(_workers[w].ToWorker, EncodeJob(jobs[next]) + "\n");
                busy[w] = static_cast<long>(next++);
            }
        }
        std::vector<pollfd> fds;
        std::vector<std::size_t> which;
        for (std::size_t w = 0; w < _workers.size(); ++w) {
            if (busy[w] >= 0) {
                fds.push_back({_workers[w].FromWorker, POLLIN, 0});
                which.push_back(w);
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("solver: poll failed: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            Worker& worker = _workers[which[i]];
            std::string line;
            if (!ReadLine(worker.FromWorker, worker.Pending, line)) {
                throw std::runtime_error("solver: a worker process died while playing " +
                                         jobs[static_cast<std::size_t>(busy[which[i]])].Level);
            }
            results[static_cast<std::size_t>(busy[which[i]])] = DecodeResult(line);
            busy[which[i]] = -1;
            ++done;
        }
    }
    return results;
}

}  // namespace tools::solver
