#include "engine/storage/WriteFileAtomically.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DurableStorage.h"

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

// A regular leftover is a crash's half-written save and worth nothing: it goes (deleting a hard
// link removes only this name). Anything else was put there by someone, so it is kept aside; if
// even that fails the exclusive create below refuses to write.
void ClearStaleFile(IFileSystem& fs, const std::filesystem::path& temporary) {
    switch (fs.KindOf(temporary)) {
        case EPathKind::Missing:
            return;
        case EPathKind::RegularFile:
            fs.Delete(temporary);
            return;
        case EPathKind::Other:
            SetAsideDamaged(fs, temporary, "not a regular file");
            return;
    }
}

void WriteFileAtomically(IFileSystem& fs, const std::filesystem::path& path,
                         std::span<const std::byte> bytes) {
    std::filesystem::path temporary = path;
    temporary += AtomicWriteSuffix;
    ClearStaleFile(fs, temporary);
    try {
        fs.WriteNewFile(temporary, bytes);
        fs.Rename(temporary, path);
    } catch (...) {
        RemoveTemporary(fs, temporary);
        throw;
    }
    // Without this the rename itself may not survive a power loss, though the data would.
    fs.FsyncDirectory(FolderOf(path));
    CommitToDurableStorage();
}

std::optional<std::filesystem::path> SetAsideDamaged(IFileSystem& fs,
                                                     const std::filesystem::path& file,
                                                     std::string_view reason) {
    std::filesystem::path aside;
    try {
        for (int n = 1;; ++n) {
            aside = file;
            aside += std::string(DamagedInfix) + std::to_string(n);
            if (!fs.Exists(aside)) {
                break;
            }
        }
        fs.Rename(file, aside);
    } catch (const std::exception& e) {
        Log::Error("'" + file.string() + "' is damaged (" + std::string(reason) +
                   ") and could not be set aside: " + e.what());
        return std::nullopt;
    }
    Log::Warning("'" + file.string() + "' is damaged (" + std::string(reason) +
                 "); it was set aside as '" + aside.string() + "' and is read as absent.");
    return aside;
}

}  // namespace engine
