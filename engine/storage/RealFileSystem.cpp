/*
 * Carries out the storage layer's file operations directly on the operating system, keeping no
 * state between calls. Reads and writes share one path: a retrying open that refuses links, an
 * owner that closes the descriptor, then loops that cope with partial transfers. Failed steps
 * leave as std::system_error with the errno, while the two lstat queries answer false or Missing
 * instead. An atomic replacement needs WriteNewFile, Rename and FsyncDirectory in that order,
 * since data must be on disk before its name changes.
 */
#include "engine/storage/RealFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The generic category lets callers compare portably: ENOENT equals
// std::errc::no_such_file_or_directory.
[[noreturn]] void ThrowErrno(int error, std::string_view what, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(),
                            std::string(what) + " '" + path.string() + "'");
}

// Closes the descriptor on every path out of a function; a failed close after a successful fsync
// loses nothing, so its result is not needed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // A copy would close the same number twice, perhaps hitting a file opened in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd = -1;
};

// O_NOFOLLOW refuses a link as the last part of the path; O_NONBLOCK keeps the open of a FIFO
// from waiting for a peer that never comes, so the regular-file check below gets to refuse it.
constexpr int NoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The mode matters only with O_CREAT and is narrowed by the umask: 022 turns 0666 into 0644. A
// signal may interrupt the open, hence the retry.
int OpenOrThrow(const std::filesystem::path& path, int flags, std::string_view what) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ThrowErrno(errno, what, path);
    }
    return fd;
}

// Opened, but a folder, device or FIFO is never read or written as a record.
void RequireRegularFile(int fd, std::string_view what, const std::filesystem::path& path) {
    struct stat info {};
    // Asks the descriptor, not the path, so the check holds for the very file used afterwards even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        ThrowErrno(errno, what, path);
    }
    if (!S_ISREG(info.st_mode)) {
        ThrowErrno(S_ISDIR(info.st_mode) ? EISDIR : EINVAL,
                   std::string(what) + " (not a regular file)", path);
    }
}

void WriteAllOrThrow(int fd, std::span<const std::byte> bytes, const std::filesystem::path& file) {
    std::size_t written = 0;
    // write may accept only part: of 10000 bytes it might take 4096, and the next round offers the
    // remaining 5904 from offset 4096. An empty span writes nothing.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno, "Could not write", file);
        }
        written += static_cast<std::size_t>(n);
    }
}

void FsyncOrThrow(int fd, std::string_view what, const std::filesystem::path& path) {
    if (::fsync(fd) != 0) {
        ThrowErrno(errno, what, path);
    }
}

void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    RealFileSystem& fs = RealFileSystem::Shared();
    // Reading everything first means an unreadable source fails before the destination is touched.
    const std::vector<std::byte> bytes = fs.ReadAllBytes(from);
    fs.WriteAllBytes(to, bytes);
}

}  // namespace

RealFileSystem& RealFileSystem::Shared() {
    static RealFileSystem instance;
    return instance;
}

void RealFileSystem::CreateDirectories(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        ThrowErrno(error.value(), "Could not create the folder", folder);
    }
}

// Rewrites in place, so a crash midway can leave the file empty or partial; WriteFileAtomically is
// for content that must survive.
void RealFileSystem::WriteAllBytes(const std::filesystem::path& file,
                                   std::span<const std::byte> bytes) {
    // Truncated only once it is known to be a regular file of its own name.
    const FileDescriptor fd(OpenOrThrow(file, O_WRONLY | O_CREAT | NoFollow, "Could not open"));
    RequireRegularFile(fd.Get(), "Could not open", file);
    if (::ftruncate(fd.Get(), 0) != 0) {
        ThrowErrno(errno, "Could not write", file);
    }
    WriteAllOrThrow(fd.Get(), bytes, file);
    FsyncOrThrow(fd.Get(), "Could not flush", file);
}

void RealFileSystem::WriteNewFile(const std::filesystem::path& file,
                                  std::span<const std::byte> bytes) {
    // O_EXCL fails on anything already there, a dangling link included.
    const FileDescriptor fd(
        OpenOrThrow(file, O_WRONLY | O_CREAT | O_EXCL | NoFollow, "Could not create"));
    // No regular-file check is needed, as the exclusive open has just created the file. A failure
    // here leaves a partial file for the caller to remove.
    WriteAllOrThrow(fd.Get(), bytes, file);
    FsyncOrThrow(fd.Get(), "Could not flush", file);
}

std::vector<std::byte> RealFileSystem::ReadAllBytes(const std::filesystem::path& file) {
    const FileDescriptor fd(OpenOrThrow(file, O_RDONLY | NoFollow, "Could not open"));
    RequireRegularFile(fd.Get(), "Could not read", file);
    std::vector<std::byte> bytes;
    struct stat info {};
    // The size only saves reallocations; the loop reads until end of file, so a file that grew
    // meanwhile or reports size 0 is still read whole.
    if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::byte chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof(chunk));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno, "Could not read", file);
        }
        if (n == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

bool RealFileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at the link itself, so a dangling link counts as existing and SetAsideDamaged
    // skips a number it occupies.
    return ::lstat(path.c_str(), &info) == 0;
}

EPathKind RealFileSystem::KindOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return EPathKind::Missing;
    }
    // A link is Other even when it leads to a regular file, which makes ClearStaleFile set it
    // aside rather than delete it.
    return S_ISREG(info.st_mode) ? EPathKind::RegularFile : EPathKind::Other;
}

void RealFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // An existing file at the destination is replaced in one step. Across file systems this throws
    // EXDEV, where Move falls back to copying.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        ThrowErrno(errno, "Could not rename '" + from.string() + "' to", to);
    }
}

void RealFileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return;
    }
    if (errno != EXDEV) {
        ThrowErrno(errno, "Could not move '" + from.string() + "' to", to);
    }
    // The copy is flushed before the source goes, so a failure in between leaves the source
    // intact. Links and folders are refused here by ReadAllBytes.
    CopyFile(from, to);
    Delete(from);
}

bool RealFileSystem::Delete(const std::filesystem::path& path) {
    std::error_code error;
    // A missing path gives false without an error. A link is removed itself, not its target, and a
    // folder must be empty.
    const bool removed = std::filesystem::remove(path, error);
    if (error) {
        ThrowErrno(error.value(), "Could not delete", path);
    }
    return removed;
}

void RealFileSystem::FsyncDirectory(const std::filesystem::path& folder) {
    // Without NoFollow, a folder reached through a link can be flushed too; O_DIRECTORY rejects
    // anything that is not a folder.
    const FileDescriptor fd(
        OpenOrThrow(folder, O_RDONLY | O_DIRECTORY, "Could not open the folder"));
    FsyncOrThrow(fd.Get(), "Could not flush the folder", folder);
}

}  // namespace engine
