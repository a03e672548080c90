#include "game/services/AnalyticsEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/WriteFileAtomically.h"

namespace game {

namespace {

// Closes the descriptor however the write ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd = -1;
};

bool WriteAll(const AnalyticsEventLog::WriteCall& write, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;  // no progress: as full as a disk gets
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Whether the file ends in the middle of a line (a crash cut the last one short).
bool EndsMidLine(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) {
        return false;
    }
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

constexpr int NoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Size of a regular file at path, 0 for anything else: a link is never followed to measure it.
std::uint64_t RegularFileSize(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

// The bytes of a regular file from offset on.
std::string ReadRegularFileFrom(const std::filesystem::path& path, std::uint64_t offset) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | NoFollow));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        offset >= static_cast<std::uint64_t>(info.st_size)) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(info.st_size) - offset, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd.Get(), bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

AnalyticsEventLog::AnalyticsEventLog(engine::DataFolder& folder)
    : AnalyticsEventLog(folder, [] { return std::chrono::system_clock::now(); }) {}

AnalyticsEventLog::AnalyticsEventLog(engine::DataFolder& folder, Clock clock)
    : AnalyticsEventLog(folder, std::move(clock), [](int fd, const void* data, std::size_t size) {
          return ::write(fd, data, size);
      }) {}

AnalyticsEventLog::AnalyticsEventLog(engine::DataFolder& folder, Clock clock, WriteCall write)
    : _folder(folder),
      _file(folder.Join(FILE_NAME)),
      _olderFile(folder.Join(std::string(FILE_NAME) + std::string(OLDER_SUFFIX))),
      _clock(std::move(clock)),
      _write(std::move(write)) {}

bool AnalyticsEventLog::Append(std::string_view client, std::string_view name,
                               std::optional<std::string> status) {
    AnalyticsEvent event{FormatTime(_clock()), std::string(client), std::string(name),
                         std::move(status)};
    std::string line;
    try {
        line = engine::JsonUtility::ToJson(event);
    } catch (const std::exception& e) {
        engine::Log::Error("[AnalyticsEventLog] Event " + event.Name +
                           " not recorded: " + e.what());
        return false;
    }
    if (!WriteLine(line + "\n")) {
        return false;
    }
    _appended.OnNext();
    return true;
}

bool AnalyticsEventLog::WriteLine(const std::string& line) {
    try {
        _folder.EnsureCreated();
    } catch (const std::exception& e) {
        engine::Log::Error("[AnalyticsEventLog] Cannot create the data folder: " +
                           std::string(e.what()));
        return false;
    }
    RotateIfFull(line.size());
    const bool existed = _folder.FileSystem().Exists(_file);
    FileDescriptor fd(OpenForAppend());
    struct stat before {};
    if (fd.Get() < 0) {
        return false;
    }
    if (::fstat(fd.Get(), &before) != 0 || !S_ISREG(before.st_mode)) {
        engine::Log::Error("[AnalyticsEventLog] Cannot write " + _file.string() +
                           ": not a regular file");
        return false;
    }
    // The whole line in one buffer, after the newline that closes a line a crash cut short.
    const std::string bytes = EndsMidLine(fd.Get()) ? "\n" + line : line;
    // No flush to the device per line: events come in the frames that matter most (the tap
    // that starts a level, the win), and a flush there stalls the frame for milliseconds. A line
    // written is in the system's cache, which a crash or kill of the game does not lose; only a
    // crash of the whole system can, and readers skip a line it cut short.
    if (!WriteAll(_write, fd.Get(), bytes)) {
        const int error = errno;
        // The part of the line that reached the file is cut off again: a failed Append leaves
        // the log as it was, so no reader ever meets half a line.
        if (::ftruncate(fd.Get(), before.st_size) != 0) {
            engine::Log::Warning("[AnalyticsEventLog] Cannot cut " + _file.string() +
                                 " back after a failed write: " + std::strerror(errno));
        }
        engine::Log::Error("[AnalyticsEventLog] Cannot write " + _file.string() + ": " +
                           std::strerror(error));
        return false;
    }
    if (!existed) {
        // The new file's name must reach the device too, or a crash could lose the whole log.
        try {
            _folder.FileSystem().FsyncDirectory(_folder.Path());
        } catch (const std::exception& e) {
            engine::Log::Warning("[AnalyticsEventLog] Cannot flush the data folder: " +
                                 std::string(e.what()));
        }
    }
    return true;
}

int AnalyticsEventLog::OpenForAppend() {
    engine::IFileSystem& fs = _folder.FileSystem();
    if (fs.KindOf(_file) == engine::EPathKind::Other) {
        // A link would send the events wherever it points; a folder or FIFO would refuse or
        // stall every Append. None of them is the log.
        engine::SetAsideDamaged(fs, _file, "not a regular file");
    }
    const int fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_APPEND | NoFollow, 0644);
    if (fd < 0) {
        engine::Log::Error("[AnalyticsEventLog] Cannot write " + _file.string() + ": " +
                           std::strerror(errno));
    }
    return fd;
}

void AnalyticsEventLog::RotateIfFull(std::uint64_t bytes) {
    const std::uint64_t current = RegularFileSize(_file);
    if (current == 0 || current + bytes <= _rotateAt) {
        return;
    }
    const std::uint64_t dropped = RegularFileSize(_olderFile);
    const bool forced = current >= _rotateAt * FORCED_ROTATION_FACTOR;
    if (_beforeRotation && !_beforeRotation(dropped, forced) && !forced) {
        return;  // held back until the older file's events are sent
    }
    bool rotated = true;
    try {
        _folder.FileSystem().Rename(_file, _olderFile);
    } catch (const std::exception& e) {
        rotated = false;
        engine::Log::Once(engine::ELogLevel::Warning, "AnalyticsEventLog.Rotate " + _file.string(),
                          "[AnalyticsEventLog] Cannot rotate the event log (" +
                              std::string(e.what()) + "); it goes on growing");
    }
    if (_afterRotation) {
        _afterRotation(rotated, dropped);
    }
}

void AnalyticsEventLog::SetRotationHooks(BeforeRotation before, AfterRotation after) {
    _beforeRotation = std::move(before);
    _afterRotation = std::move(after);
}

std::string AnalyticsEventLog::ReadFrom(std::uint64_t offset) const {
    const std::uint64_t older = RegularFileSize(_olderFile);
    if (offset >= older) {
        return ReadRegularFileFrom(_file, offset - older);
    }
    return ReadRegularFileFrom(_olderFile, offset) + ReadRegularFileFrom(_file, 0);
}

std::uint64_t AnalyticsEventLog::Size() const {
    return RegularFileSize(_olderFile) + RegularFileSize(_file);
}

std::string AnalyticsEventLog::FormatTime(std::chrono::system_clock::time_point time) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[96] = {};
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

}  // namespace game
