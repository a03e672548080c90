#pragma once
// The file steps of the record stores, on the one file seam. The write and delete steps report a
// failure as the bare error text in the error log and return false, so a store goes on running on
// a failing disk; RenameIfExists lets its errors through to the caller.

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/storage/IFileSystem.h"
#include "engine/storage/WriteFileAtomically.h"

namespace game {

class DataPool;

class FileHandling {
public:
    /// Creates the file's folder if missing, then replaces the file with the UTF-8 text through
    /// a flushed temporary file in the same folder, so a crash leaves the old or the new text.
    /// False (logged) on failure.
    static bool CreateDirectoryIfDoesntExistAndWriteAllText(engine::IFileSystem& fs,
                                                            const std::filesystem::path& filename,
                                                            std::string_view contents);
    /// Creates the file's folder if missing, then creates the file afresh (a regular file left
    /// there is deleted first, anything else set aside) and writes the pool's valid bytes,
    /// flushed to the device. False (logged) on failure.
    static bool CreateDirectoryIfDoesntExistAndWriteBytes(engine::IFileSystem& fs,
                                                          const std::filesystem::path& filename,
                                                          const DataPool& dataPool);
    /// Moves the file to destinationPath (replacing it) if the file exists; errors leave here.
    static void RenameIfExists(engine::IFileSystem& fs, const std::filesystem::path& filePath,
                               const std::filesystem::path& destinationPath);
    /// Deletes the file if it exists. False (logged) on failure.
    static bool DeleteIfExists(engine::IFileSystem& fs, const std::filesystem::path& path);
    /// Renames a damaged or unusable record file (or folder, link, device) to
    /// "<name>.damaged-<n>" with the first n not taken, and logs one warning that names the file
    /// and the reason, so the player's data is kept for a look instead of being overwritten.
    /// Returns the new path; nothing when the rename failed (logged as an error; the file stays).
    static std::optional<std::filesystem::path> SetAsideDamaged(engine::IFileSystem& fs,
                                                                const std::filesystem::path& file,
                                                                std::string_view reason);

    /// Sets the path aside (as SetAsideDamaged) when a folder, link, FIFO or device is there
    /// instead of a regular file; true when something was there and had to go.
    static bool SetAsideIfNotARegularFile(engine::IFileSystem& fs,
                                          const std::filesystem::path& file);

    /// Infix of the name a damaged file is set aside under; a number follows it.
    static constexpr std::string_view DamagedSuffix = engine::DamagedInfix;

private:
    /// Creates the folder of file; a failure is logged and the caller's next step decides.
    static void CreateFolderOf(engine::IFileSystem& fs, const std::filesystem::path& file);
};

}  // namespace game
