/*
 * Settles the data folder's path in the constructor and keeps it in two forms, as a path and as
 * text ending in a separator. Nothing is written to disk until EnsureCreated passes the path to
 * the file system given at construction. DefaultPath only computes a path from the environment,
 * and Join only combines names without looking at the disk.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path path, IFileSystem& fs) : _fs(fs) {
    if (path.empty()) {
        throw std::invalid_argument(
            "DataFolder needs a folder path; pass --data-dir or use DataFolder::DefaultPath()");
    }
    // "a/b/" and "a/b" are the same folder; keep one spelling so PathText ends in one separator.
    _path = std::move(path).lexically_normal();
    // Normalizing keeps a trailing separator, so "a/b/" has an empty file name and its parent
    // "a/b" is taken. The root "/" has no relative part and stays whole.
    if (!_path.has_filename() && _path.has_relative_path()) {
        _path = _path.parent_path();
    }
    _pathText = _path.string();
    if (_pathText.empty() || _pathText.back() != std::filesystem::path::preferred_separator) {
        _pathText += std::filesystem::path::preferred_separator;
    }
}

std::filesystem::path DataFolder::DefaultPath() {
    return DefaultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DataFolder::DefaultPath(const char* xdgDataHome, const char* home) {
    if (IsSet(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / AppFolderName;
    }
    if (IsSet(home)) {
        return std::filesystem::path(home) / ".local" / "share" / AppFolderName;
    }
    return std::filesystem::path(".") / AppFolderName;
}

void DataFolder::EnsureCreated() {
    _fs.CreateDirectories(_path);
}

std::filesystem::path DataFolder::Join(std::string_view name) const {
    const std::filesystem::path relative(name);
    // An absolute right-hand side of / would replace the folder instead of extending it.
    if (name.empty() || relative.is_absolute()) {
        throw std::invalid_argument("DataFolder::Join needs a relative file name, got '" +
                                    std::string(name) + "'");
    }
    return _path / relative;
}

}  // namespace engine
