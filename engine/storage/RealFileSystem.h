#pragma once
// The file operations of the running game, on POSIX calls.
//   [X] Linux: open/write/fsync/rename/unlink; folders flushed through an O_DIRECTORY handle.
//   [X] Links never followed (O_NOFOLLOW), temporary files created exclusively (O_EXCL).
//   [ ] Other systems: not needed by this game.

#include "engine/storage/IFileSystem.h"

namespace engine {

class RealFileSystem final : public IFileSystem {
public:
    /// One instance serves every caller: the class holds no state.
    static RealFileSystem& Shared();

    void CreateDirectories(const std::filesystem::path& folder) override;
    void WriteAllBytes(const std::filesystem::path& file,
                       std::span<const std::byte> bytes) override;
    void WriteNewFile(const std::filesystem::path& file, std::span<const std::byte> bytes) override;
    std::vector<std::byte> ReadAllBytes(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    EPathKind KindOf(const std::filesystem::path& path) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Delete(const std::filesystem::path& path) override;
    void FsyncDirectory(const std::filesystem::path& folder) override;
};

}  // namespace engine
