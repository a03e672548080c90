#pragma once
// Shared pieces of the storage tests: a temporary data folder, records shaped like the level
// snapshot, executors that run their jobs only when the test says so, and a pump for the real
// background jobs.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/JsonRecord.h"
#include "game/storage/ISeparateThreadExecutor.h"

namespace game::testing {

/// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter = 0;
        _path =
            std::filesystem::temp_directory_path() /
            ("snipfall-gstorage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// ---- Records shaped like the level snapshot --------------------------------------------------

struct TimerRecord {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    friend bool operator==(const TimerRecord&, const TimerRecord&) = default;
    static void Describe(engine::JsonRecord<TimerRecord>& r) {
        r.Member("Hours", &TimerRecord::Hours)
            .Member("Minutes", &TimerRecord::Minutes)
            .Member("Seconds", &TimerRecord::Seconds);
    }
};

class UidRecord {
public:
    UidRecord() = default;
    explicit UidRecord(int value) : _value(value) {}
    int Value() const { return _value; }

    friend bool operator==(const UidRecord&, const UidRecord&) = default;
    static void Describe(engine::JsonRecord<UidRecord>& r) {
        r.Member("_value", &UidRecord::_value);
    }

private:
    int _value = 0;
};

struct SavedEntry {
    std::optional<std::string> Prefab;
    bool IsCamera = false;
    std::optional<TimerRecord> Timer;
    std::optional<engine::Quaternion> Rotation;
    std::optional<UidRecord> Uid;
    std::optional<engine::Vector3> Position;

    friend bool operator==(const SavedEntry&, const SavedEntry&) = default;
    static void Describe(engine::JsonRecord<SavedEntry>& r) {
        r.Member("Prefab", &SavedEntry::Prefab)
            .Member("IsCamera", &SavedEntry::IsCamera)
            .Member("Timer", &SavedEntry::Timer)
            .Member("Rotation", &SavedEntry::Rotation)
            .Member("Uid", &SavedEntry::Uid)
            .Member("Position", &SavedEntry::Position);
    }
};

struct SnapshotRecord {
    std::vector<SavedEntry> SaveState;

    friend bool operator==(const SnapshotRecord&, const SnapshotRecord&) = default;
    static void Describe(engine::JsonRecord<SnapshotRecord>& r) {
        r.Member("SaveState", &SnapshotRecord::SaveState);
    }
};

/// A snapshot of count entries whose every value derives from tag, so a load can tell which
/// save it came from and whether it is whole.
inline SnapshotRecord MakeSnapshot(int tag, int count) {
    SnapshotRecord record;
    for (int i = 0; i < count; ++i) {
        SavedEntry entry;
        entry.Prefab = "Rope_" + std::to_string(tag);
        entry.Timer = TimerRecord{0, tag % 60, i % 60};
        entry.Rotation = engine::Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f};
        entry.Uid = UidRecord(tag * 10000 + i);
        entry.Position =
            engine::Vector3{static_cast<float>(i) * 0.5f, 1.25f, static_cast<float>(tag)};
        record.SaveState.push_back(entry);
    }
    return record;
}

/// The tag of a snapshot made by MakeSnapshot(tag, count); nothing when it is not one whole.
inline std::optional<int> TagOf(const SnapshotRecord& record, int count) {
    if (static_cast<int>(record.SaveState.size()) != count || count == 0) {
        return std::nullopt;
    }
    const int tag = static_cast<int>(
        record.SaveState.back().Position.value_or(engine::Vector3{0.0f, 0.0f, -1.0f}).z);
    return record == MakeSnapshot(tag, count) ? std::optional<int>(tag) : std::nullopt;
}

/// Entries per snapshot of the crash test's child: about 14 KB of text, four pages, so that
/// kills land inside writes.
inline constexpr int CrashSnapshotEntries = 100;

// ---- Executors under the test's control ------------------------------------------------------

/// Keeps every job until the test runs it; running a job runs its continuation right away, or,
/// when the job throws, logs the error and calls the error continuation (as the real ones do).
template <typename T = void>
class ManualExecutor final : public ISeparateThreadExecutor<T> {
public:
    std::size_t Pending() const { return _jobs.size(); }
    std::size_t Started() const { return _started; }

    /// Runs the oldest waiting job; false when none waits.
    bool RunNext() {
        if (_jobs.empty()) {
            return false;
        }
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        job();
        return true;
    }
    /// Runs the newest waiting job, to finish stages out of order; false when none waits.
    bool RunLast() {
        if (_jobs.empty()) {
            return false;
        }
        std::function<void()> job = std::move(_jobs.back());
        _jobs.pop_back();
        job();
        return true;
    }

protected:
    void Run(std::function<T()> val, std::function<void(T)> action,
             ExecutorErrorAction onError) override {
        ++_started;
        _jobs.push_back(
            [val = std::move(val), action = std::move(action), onError = std::move(onError)] {
                std::optional<T> result;
                try {
                    result.emplace(val());
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("A background job failed: ") + e.what());
                    if (onError) {
                        onError(e.what());
                    }
                    return;
                }
                action(std::move(*result));
            });
    }

private:
    std::deque<std::function<void()>> _jobs;
    std::size_t _started = 0;
};

template <>
class ManualExecutor<void> final : public ISeparateThreadExecutor<void> {
public:
    std::size_t Pending() const { return _jobs.size(); }
    std::size_t Started() const { return _started; }

    bool RunNext() {
        if (_jobs.empty()) {
            return false;
        }
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        job();
        return true;
    }

protected:
    void Run(std::function<void()> val, std::function<void()> action,
             ExecutorErrorAction onError) override {
        ++_started;
        _jobs.push_back(
            [val = std::move(val), action = std::move(action), onError = std::move(onError)] {
                try {
                    val();
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("A background job failed: ") + e.what());
                    if (onError) {
                        onError(e.what());
                    }
                    return;
                }
                action();
            });
    }

private:
    std::deque<std::function<void()>> _jobs;
    std::size_t _started = 0;
};

/// Polls jobs until none is pending; throws after timeout so that a lost job fails the test
/// instead of hanging it.
inline void DrainJobs(engine::BackgroundJobs& jobs,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (jobs.PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("background jobs did not finish in time");
        }
        jobs.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace game::testing
