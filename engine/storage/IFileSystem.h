#pragma once
// The one seam through which the stores touch files, so that a test can make any single step of a
// save fail (FaultyFileSystem) and check what is left on disk. Every failure is a
// std::system_error carrying the OS error text; the seam never logs, its callers decide.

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

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// Creates the folder and its missing parents; an existing folder is fine.
    virtual void CreateDirectories(const std::filesystem::path& folder) = 0;
    /// Creates or truncates the file, writes bytes and flushes the file to the device (fsync)
    /// before returning.
    virtual void WriteAllBytes(const std::filesystem::path& file,
                               std::span<const std::byte> bytes) = 0;
    /// The whole content of the file.
    virtual std::vector<std::byte> ReadAllBytes(const std::filesystem::path& file) = 0;
    /// Whether anything (file or folder) exists at the path.
    virtual bool Exists(const std::filesystem::path& path) = 0;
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
