#include "game/storage/FileHandling.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/WriteFileAtomically.h"
#include "game/storage/DataPool.h"

namespace game {

void FileHandling::CreateFolderOf(engine::IFileSystem& fs, const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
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
        fs.WriteAllBytes(filename, dataPool.Data());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

void FileHandling::RenameIfExists(engine::IFileSystem& fs, const std::filesystem::path& filePath,
                                  const std::filesystem::path& destinationPath) {
    if (fs.Exists(filePath)) {
        fs.Rename(filePath, destinationPath);
    }
}

bool FileHandling::DeleteIfExists(engine::IFileSystem& fs, const std::filesystem::path& path) {
    try {
        if (fs.Exists(path)) {
            fs.Delete(path);
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

std::optional<std::filesystem::path> FileHandling::SetAsideDamaged(
    engine::IFileSystem& fs, const std::filesystem::path& file, std::string_view reason) {
    std::filesystem::path aside;
    try {
        for (int n = 1;; ++n) {
            aside = file;
            aside += std::string(DamagedSuffix) + std::to_string(n);
            if (!fs.Exists(aside)) {
                break;
            }
        }
        fs.Rename(file, aside);
    } catch (const std::exception& e) {
        engine::Log::Error("'" + file.string() + "' is damaged (" + std::string(reason) +
                           ") and could not be set aside: " + e.what());
        return std::nullopt;
    }
    engine::Log::Warning("'" + file.string() + "' is damaged (" + std::string(reason) +
                         "); it was set aside as '" + aside.string() + "' and is read as absent.");
    return aside;
}

}  // namespace game
