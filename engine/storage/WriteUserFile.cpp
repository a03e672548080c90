#include "engine/storage/WriteUserFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "engine/storage/DurableStorage.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

/// Links followed before giving up, as the kernel does (ELOOP).
constexpr int MaxLinkHops = 40;
/// Temporary names tried beside the target before giving up ("name.tmp", "name.1.tmp", ...).
constexpr int MaxTemporaryNames = 100;

[[noreturn]] void Fail(int error, const fs::path& path, std::string_view what) {
    std::string text = path.string() + ": cannot write " + std::string(what);
    if (error == ENOENT) {
        text += " (check that the folder exists)";
    }
    throw std::system_error(error, std::generic_category(), text);
}

// Where the data really goes: links are followed (a dangling one names the file to create).
fs::path FollowLinks(const fs::path& path, std::string_view what) {
    fs::path at = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return at;
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(at, error);
        if (error) {
            Fail(error.value(), path, what);
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    Fail(ELOOP, path, what);
}

int OpenRetrying(const fs::path& path, int flags, mode_t mode = 0666) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 or the errno of the failed write.
int WriteAll(int fd, std::span<const std::byte> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// A pipe or a terminal cannot be synced; that is no failure of the write.
bool SyncFailed(int fd) {
    return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

void WriteInPlace(const fs::path& target, std::span<const std::byte> bytes, const fs::path& path,
                  std::string_view what) {
    const int fd = OpenRetrying(target, O_WRONLY | O_NOCTTY);
    if (fd < 0) {
        Fail(errno, path, what);
    }
    int error = WriteAll(fd, bytes);
    if (error == 0 && SyncFailed(fd)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error != 0) {
        Fail(error, path, what);
    }
}

// An exclusive create never writes through a link or over another program's file.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
        temporary = target;
        temporary += attempt == 0 ? std::string(".tmp") : "." + std::to_string(attempt) + ".tmp";
        const int fd = OpenRetrying(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// 0 or the errno of the step that failed; the temporary file is gone either way.
int Replace(const fs::path& target, const struct stat* old, std::span<const std::byte> bytes) {
    fs::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        return errno;
    }
    int error = WriteAll(fd, bytes);
    // The replacement keeps the permissions the player gave the old file.
    if (error == 0 && old != nullptr && ::fchmod(fd, old->st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    // Without this the rename may not survive a power loss; the data is in place already.
    const fs::path parent = target.parent_path();
    const int folder =
        OpenRetrying(parent.empty() ? fs::path(".") : parent, O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

}  // namespace

void WriteUserFile(const fs::path& path, std::span<const std::byte> bytes, std::string_view what) {
    const fs::path target = FollowLinks(path, what);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        Fail(errno, path, what);
    }
    if (exists && S_ISDIR(info.st_mode)) {
        Fail(EISDIR, path, what);
    }
    if (exists && !S_ISREG(info.st_mode)) {
        WriteInPlace(target, bytes, path, what);
        return;
    }
    if (const int error = Replace(target, exists ? &info : nullptr, bytes); error != 0) {
        Fail(error, path, what);
    }
    CommitToDurableStorage();
}

// ---- UserFileStream ----

// The stream's writes go through the cookie functions below so that the first failure's errno
// is kept for Close; a C stream only remembers that something failed.
struct UserFileStream::State {
    int Fd = -1;
    int FirstError = 0;
};

namespace {

ssize_t CookieWrite(void* cookie, const char* data, std::size_t size) {
    auto& state = *static_cast<UserFileStream::State*>(cookie);
    if (state.FirstError != 0) {
        errno = state.FirstError;
        return -1;
    }
    const int error = WriteAll(state.Fd, std::as_bytes(std::span(data, size)));
    if (error != 0) {
        state.FirstError = error;
        errno = error;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

int CookieClose(void* cookie) {
    return ::close(static_cast<UserFileStream::State*>(cookie)->Fd);
}

}  // namespace

UserFileStream::UserFileStream(const fs::path& path, std::string_view what)
    : _path(path), _what(what) {
    const fs::path target = FollowLinks(path, what);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        Fail(EISDIR, path, what);
    }
    const int fd = OpenRetrying(target, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY);
    if (fd < 0) {
        Fail(errno, path, what);
    }
    struct stat opened {};
    _regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    _state = std::make_unique<State>(State{fd, 0});
    const cookie_io_functions_t functions{nullptr, CookieWrite, nullptr, CookieClose};
    _file = ::fopencookie(_state.get(), "w", functions);
    if (_file == nullptr) {
        const int error = errno;
        ::close(fd);
        Fail(error, path, what);
    }
}

UserFileStream::~UserFileStream() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

void UserFileStream::Close() {
    if (_file == nullptr) {
        return;
    }
    std::FILE* file = std::exchange(_file, nullptr);
    int error = std::fflush(file) != 0 ? errno : 0;
    if (_state->FirstError != 0) {
        error = _state->FirstError;
    }
    if (error == 0 && _regular && SyncFailed(_state->Fd)) {
        error = errno;
    }
    if (std::fclose(file) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error != 0) {
        Fail(error, _path, _what);
    }
}

}  // namespace engine
