#pragma once
// Timing of one-off work outside the frame phases' usual load (reading a scene file, placing it,
// unloading a scene, starting a scope), for runs that asked for a profile. The code doing the
// work finds the log as a scene runtime service; when none is set, nothing is timed and the
// clock is not even read.

#include <chrono>
#include <string_view>

namespace engine {

class IWorkLog {
public:
    virtual ~IWorkLog() = default;
    /// Work of a kind ("scene-read", "scope-start", ...) on subject (a scene name) took seconds
    /// of steady-clock time.
    virtual void RecordWork(std::string_view kind, std::string_view subject, double seconds) = 0;
};

/// Times the block it lives in into log; a null log makes it a no-op. kind and subject must
/// outlive the timer.
class ScopedWorkTimer {
public:
    ScopedWorkTimer(IWorkLog* log, std::string_view kind, std::string_view subject)
        : _log(log), _kind(kind), _subject(subject) {
        if (_log != nullptr) {
            _begin = std::chrono::steady_clock::now();
        }
    }
    ~ScopedWorkTimer() {
        if (_log != nullptr) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - _begin;
            _log->RecordWork(_kind, _subject, took.count());
        }
    }
    ScopedWorkTimer(const ScopedWorkTimer&) = delete;
    ScopedWorkTimer& operator=(const ScopedWorkTimer&) = delete;

private:
    IWorkLog* _log;
    std::string_view _kind;
    std::string_view _subject;
    std::chrono::steady_clock::time_point _begin;
};

}  // namespace engine
