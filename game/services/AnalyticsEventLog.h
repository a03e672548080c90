#pragma once
// The durable record of every analytics event, in the data folder: one JSON object per line,
//
//   {"time":"2026-03-01T12:00:00.250Z","client":"game","name":"level_start","status":"Complete"}
//
// Each line is in the file (the system's cache) before Append returns, so a crash or kill of the
// game right after an event never loses it; it is not flushed to the device line by line, which
// would stall the frames that record events (a crash of the whole system may lose the last
// lines). A line goes out in one write; when the disk fills part way the file is cut back to its
// length before the write, so a failed Append leaves no half line. A line cut short (by a system
// crash, or by a build that did not cut back) is closed by the next Append and skipped by
// readers. Main thread only.
//
// The log is bounded: an Append that would take the file past the rotation threshold (1 MiB)
// first renames it to the older file ("analytics-events.jsonl.1", replacing the one before), so
// at most two files exist. Readers (ReadFrom, Size) see the older file followed by the current
// one as one stream, so offsets into it stay meaningful across a rotation once shifted by the
// bytes dropped. An uploader can hold a rotation back while the older file still has events it
// has not sent (see SetRotationHooks). A failed rotation is logged once and the log goes on.
// No file of the log is opened through a link; anything but a regular file at its name is set
// aside.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "kit/di/Deps.h"
#include "kit/rx/Observable.h"
#include "kit/rx/Subject.h"
#include "kit/rx/Unit.h"

namespace game {

struct AnalyticsEvent {
    /// UTC, ISO 8601 with milliseconds.
    std::string Time;
    /// Which client recorded it: "product" or "game".
    std::string Client;
    std::string Name;
    /// The progression status of a game-analytics event; null for a product-analytics event.
    std::optional<std::string> Status;

    static void Describe(engine::JsonRecord<AnalyticsEvent>& r) {
        r.Member("time", &AnalyticsEvent::Time)
            .Member("client", &AnalyticsEvent::Client)
            .Member("name", &AnalyticsEvent::Name)
            .Member("status", &AnalyticsEvent::Status);
    }
};

class AnalyticsEventLog {
public:
    static constexpr std::string_view FILE_NAME = "analytics-events.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// The write(2) the log appends with; a test puts one here that fills the disk part way.
    using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

    /// Suffix of the older file a rotation leaves.
    static constexpr std::string_view OLDER_SUFFIX = ".1";
    /// Bytes; the current file is rotated before it would grow past this.
    static constexpr std::uint64_t ROTATE_AT_BYTES = 1024u * 1024u;
    /// Past this many times the threshold a held-back rotation happens anyway: the log stays
    /// bounded even when the uploader never gets through (its older events are then lost).
    static constexpr std::uint64_t FORCED_ROTATION_FACTOR = 4;

    /// Asked before a rotation that drops droppedBytes of the older file; false holds it back
    /// (ignored when forced). Called on the main thread inside Append.
    using BeforeRotation = std::function<bool(std::uint64_t droppedBytes, bool forced)>;
    /// Told after the rename, whether it worked; rotated false undoes what BeforeRotation did.
    using AfterRotation = std::function<void(bool rotated, std::uint64_t droppedBytes)>;

    using Inject = kit::di::Deps<engine::DataFolder&>;

    /// The log in folder (not owned; created when first written), stamped by the system clock.
    explicit AnalyticsEventLog(engine::DataFolder& folder);
    /// As above, stamped by clock.
    AnalyticsEventLog(engine::DataFolder& folder, Clock clock);
    /// As above, writing through write instead of ::write.
    AnalyticsEventLog(engine::DataFolder& folder, Clock clock, WriteCall write);

    /// Appends one event stamped now and flushes it to the device; false, with a logged error,
    /// when the file cannot be written (the game goes on without it).
    bool Append(std::string_view client, std::string_view name, std::optional<std::string> status);
    /// The bytes of the older file and then the current one, from offset on; empty when the
    /// log is shorter or does not exist.
    std::string ReadFrom(std::uint64_t offset) const;
    /// The size in bytes of the older file plus the current one; 0 when neither exists.
    std::uint64_t Size() const;
    /// Changes the rotation threshold (bytes; tests use small ones).
    void SetRotateAt(std::uint64_t bytes) { _rotateAt = bytes; }
    /// Installs (or, with empty functions, removes) the hooks around a rotation.
    void SetRotationHooks(BeforeRotation before, AfterRotation after);
    /// Fires after every successful Append.
    kit::rx::Observable<kit::rx::Unit> Appended() const { return _appended.AsObservable(); }

    const std::filesystem::path& File() const { return _file; }
    const std::filesystem::path& OlderFile() const { return _olderFile; }
    engine::DataFolder& Folder() const { return _folder; }

    /// "2026-03-01T12:00:00.250Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    bool WriteLine(const std::string& line);
    /// Rotates when appending bytes would take the current file past the threshold.
    void RotateIfFull(std::uint64_t bytes);
    /// Opens the current file for appending, never through a link; -1 (logged) on failure.
    int OpenForAppend();

    engine::DataFolder& _folder;
    std::filesystem::path _file;
    std::filesystem::path _olderFile;
    std::uint64_t _rotateAt = ROTATE_AT_BYTES;
    BeforeRotation _beforeRotation;
    AfterRotation _afterRotation;
    Clock _clock;
    WriteCall _write;
    kit::rx::Subject<kit::rx::Unit> _appended;
};

}  // namespace game
