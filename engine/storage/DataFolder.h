#pragma once
// The persistent data folder: where preferences, records and logs live across runs. The app picks
// it (--data-dir, or DefaultPath); the folder is created the first time EnsureCreated runs.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/IFileSystem.h"

namespace engine {

class DataFolder {
public:
    /// Name of the folder under the user's data home.
    static constexpr std::string_view AppFolderName = "snipfall";

    /// fs (not owned) performs the folder creation; it must outlive this.
    explicit DataFolder(std::filesystem::path path, IFileSystem& fs);

    /// $XDG_DATA_HOME/snipfall, else $HOME/.local/share/snipfall, else ./snipfall in the working
    /// folder.
    static std::filesystem::path DefaultPath();
    /// DefaultPath with the environment values given (null or empty: unset).
    static std::filesystem::path DefaultPath(const char* xdgDataHome, const char* home);

    /// Creates the folder and its parents if missing (cheap when it exists); throws
    /// std::system_error when it cannot.
    void EnsureCreated();

    const std::filesystem::path& Path() const { return _path; }
    /// The folder's path text ending in exactly one separator, so that text + file name names a
    /// file inside the folder.
    const std::string& PathText() const { return _pathText; }
    /// The folder joined with a relative name by one separator. Throws std::invalid_argument for
    /// an empty or absolute name.
    std::filesystem::path Join(std::string_view name) const;

    IFileSystem& FileSystem() const { return _fs; }

private:
    std::filesystem::path _path;
    std::string _pathText;
    IFileSystem& _fs;
};

}  // namespace engine
