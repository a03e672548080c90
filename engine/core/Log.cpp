/*
 * Routes each log line to two places: a coloured stderr logger built on first use, and the live
 * LogCapture objects. Both hang off one process-wide state guarded by a single mutex. Captures
 * register themselves on construction and leave on destruction, and Write hands them the line
 * while it holds that mutex. Each capture also guards its own entries, so a test can read them
 * while other threads log.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <set>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    // Not owned: each pointer stays valid because the capture's destructor removes it under the
    // same mutex.
    std::vector<LogCapture*> captures;
    std::set<std::string, std::less<>> onceKeys;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
    static LogState state;
    return state;
}

// Call with s.mutex held; creating the logger on first use has no locking of its own.
spdlog::logger& Logger(LogState& s) {
    if (!s.logger) {
        s.logger = std::make_shared<spdlog::logger>(
            "snipfall", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.logger->set_pattern("%^[%l]%$ %v");
    }
    return *s.logger;
}

spdlog::level::level_enum ToSpd(ELogLevel level) {
    switch (level) {
        case ELogLevel::Info:
            return spdlog::level::info;
        case ELogLevel::Warning:
            return spdlog::level::warn;
        case ELogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

void Log::Write(ELogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The text is passed as an argument, not as the format, so braces in a message print as they
    // are.
    Logger(s).log(ToSpd(level), "{}", text);
    // Lock order is the state mutex first, then the capture's own in Add. Code holding a capture's
    // mutex must not log, or two threads could deadlock.
    for (LogCapture* c : s.captures) {
        c->Add(level, text);
    }
}

void Log::Info(std::string_view text) { Write(ELogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(ELogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(ELogLevel::Error, text); }

void Log::SetConsoleLevel(ELogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    Logger(s).set_level(ToSpd(level));
}

bool Log::Once(ELogLevel level, std::string_view key, std::string_view text) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // The key is claimed under the lock, so of several threads racing with one key a single
        // one goes on. The inner block then releases the mutex, because Write locks it again and
        // std::mutex is not recursive.
        if (!s.onceKeys.emplace(key).second) {
            return false;
        }
    }
    Write(level, text);
    return true;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(ELogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Texts(ELogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const LogEntry& e : _entries) {
        if (e.Level == level) {
            out.push_back(e.Text);
        }
    }
    return out;
}

// An empty fragment matches as soon as one line of the level exists.
bool LogCapture::Contains(ELogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.Level == level && e.Text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(ELogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
