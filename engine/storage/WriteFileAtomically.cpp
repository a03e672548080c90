#include "engine/storage/WriteFileAtomically.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// The save's own error is the one the caller must see; a temporary file that cannot be removed is
// only worth a warning (the next save overwrites it). A write that could not even create the
// file leaves nothing to remove, and asking anyway would log the same failure twice: a read-only
// folder refuses the delete of a missing file too.
void RemoveTemporary(IFileSystem& fs, const std::filesystem::path& temporary) {
    try {
        if (fs.Exists(temporary)) {
            fs.Delete(temporary);
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("Could not remove the temporary file after a failed save: ") +
                     e.what());
    }
}

}  // namespace

void WriteFileAtomically(IFileSystem& fs, const std::filesystem::path& path,
                         std::span<const std::byte> bytes) {
    std::filesystem::path temporary = path;
    temporary += AtomicWriteSuffix;
    try {
        fs.WriteAllBytes(temporary, bytes);
        fs.Rename(temporary, path);
    } catch (...) {
        RemoveTemporary(fs, temporary);
        throw;
    }
    // Without this the rename itself may not survive a power loss, though the data would.
    fs.FsyncDirectory(FolderOf(path));
}

}  // namespace engine
