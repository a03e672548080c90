/*
 * Static helpers that carry the record stores' file steps out on the file system they are handed,
 * and keep no state between calls. Both writers first make sure the parent folder is there, then
 * part ways: text goes through a temporary file, while bytes go straight into a new file under the
 * final name. Setting a path aside is left to the engine's function of the same name.
 */
#include "game/storage/FileHandling.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/WriteFileAtomically.h"
#include "game/storage/DataPool.h"

namespace game {

void FileHandling::CreateFolderOf(engine::IFileSystem& fs, const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // A bare name such as "a.json" has an empty parent path, so there is no folder to create;
    // "saves/a.json" gives "saves".
    if (folder.empty() || fs.Exists(folder)) {
        return;
    }
    try {
        fs.CreateDirectories(folder);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

bool FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(
    engine::IFileSystem& fs, const std::filesystem::path& filename, std::string_view contents) {
    CreateFolderOf(fs, filename);
    try {
        // Overwriting in place would leave a half-written record after a crash mid-write.
        engine::WriteFileAtomically(fs, filename, engine::AsBytes(contents));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

bool FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(engine::IFileSystem& fs,
                                                             const std::filesystem::path& filename,
                                                             const DataPool& dataPool) {
    CreateFolderOf(fs, filename);
    try {
        // Created afresh, never opened as found: a link left at the name would send the record
        // wherever it points.
        engine::ClearStaleFile(fs, filename);
        // The earlier file is already gone at this point, so a failure here leaves no old record
        // under this name. A caller that must keep one writes to another name and then calls
        // RenameIfExists.
        fs.WriteNewFile(filename, dataPool.Data());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

void FileHandling::RenameIfExists(engine::IFileSystem& fs, const std::filesystem::path& filePath,
                                  const std::filesystem::path& destinationPath) {
    // A missing source is silently skipped and leaves the destination untouched.
    if (fs.Exists(filePath)) {
        fs.Rename(filePath, destinationPath);
    }
}

bool FileHandling::DeleteIfExists(engine::IFileSystem& fs, const std::filesystem::path& path) {
    try {
        if (fs.Exists(path)) {
            fs.Delete(path);
        }
        // A file that was already missing counts as success, since the path is free either way.
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

std::optional<std::filesystem::path> FileHandling::SetAsideDamaged(
    engine::IFileSystem& fs, const std::filesystem::path& file, std::string_view reason) {
    // The engine:: qualifier is required: without it the call would find this member and recurse.
    return engine::SetAsideDamaged(fs, file, reason);
}

bool FileHandling::SetAsideIfNotARegularFile(engine::IFileSystem& fs,
                                             const std::filesystem::path& file) {
    if (fs.KindOf(file) != engine::EPathKind::Other) {
        return false;
    }
    // The returned path is ignored, so true tells that an unusable entry was found, not that the
    // rename worked.
    SetAsideDamaged(fs, file, "not a regular file");
    return true;
}

}  // namespace game
