#pragma once
// The one seam through which the stores touch files, so that a test can make any single step of a
// save fail (FaultyFileSystem) and check what is left on disk. Every failure is a
// std::system_error carrying the OS error text; the seam never logs, its callers decide.
// No operation follows a symbolic link at the path it is given, or reads or writes through
// anything but a regular file: a link planted in the data folder never sends a write elsewhere.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The kinds of file operation that can fail; FaultyFileSystem counts operations by these.
enum class EFileOp { Write, Flush, Rename, Move, Delete, CreateFolder, Read };

/// Name of the kind for messages ("write", "flush", ...).
std::string_view FileOpName(EFileOp op);

/// What a path names, seen without following a link.
enum class EPathKind {
    Missing,
    RegularFile,
    Other,  // a folder, a link, a FIFO, a device or a socket: never a record
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// Creates the folder and its missing parents; an existing folder is fine.
    virtual void CreateDirectories(const std::filesystem::path& folder) = 0;
    /// Creates or truncates the regular file, writes bytes and flushes the file to the device
    /// (fsync) before returning. A link or any other non-regular file at the path is refused.
    virtual void WriteAllBytes(const std::filesystem::path& file,
                               std::span<const std::byte> bytes) = 0;
    /// As WriteAllBytes, but the file must not exist yet (O_EXCL): used for temporary files,
    /// so whatever someone left at that name is never written through.
    virtual void WriteNewFile(const std::filesystem::path& file,
                              std::span<const std::byte> bytes) = 0;
    /// The whole content of the regular file; a link or any other kind of file is refused.
    virtual std::vector<std::byte> ReadAllBytes(const std::filesystem::path& file) = 0;
    /// Whether anything (file, folder, link, even a dangling one) exists at the path.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    /// What is at the path, without following a link.
    virtual EPathKind KindOf(const std::filesystem::path& path) = 0;
    /// std::rename semantics: an existing destination is replaced atomically; the source must
    /// exist. Used to rename inside one folder.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Like Rename, but across file systems it falls back to copy, flush and delete (then it is
    /// not atomic). Used where a file changes place.
    virtual void Move(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Deletes a file or an empty folder; returns false when nothing was there.
    virtual bool Delete(const std::filesystem::path& path) = 0;
    /// Flushes the folder's entries (new names, renames) to the device.
    virtual void FsyncDirectory(const std::filesystem::path& folder) = 0;
};

/// The bytes of a text, for WriteAllBytes.
inline std::span<const std::byte> AsBytes(std::string_view text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

/// The bytes as a text (no decoding: UTF-8 stays UTF-8).
inline std::string ToText(std::span<const std::byte> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine
