#include "game/world/GameStateService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/storage/FileHandling.h"
#include "game/storage/ThreadedLocalStorageDaoBase.h"

namespace game {

void GameStateService::Initialize() {
    std::optional<GameState> stored = _dao.Load();
    _cachedData = stored ? std::move(*stored) : NullState();
}

void GameStateService::Remove() {
    // The object stays the same, so whoever holds GetData() sees the empty snapshot.
    _cachedData = NullState();
    _dao.Remove();
}

void GameStateService::SetAside(std::string_view reason) {
    std::optional<std::filesystem::path> read;
    if (_folder != nullptr) {
        // The store reads the current file, else the older version: the one read goes aside.
        engine::IFileSystem& fs = _folder->FileSystem();
        const std::filesystem::path current = _folder->Join(FileName);
        const std::filesystem::path older = _folder->Join(
            std::string(FileName) + std::string(ThreadedLocalStorageDaoBase::OLD_FILE_PREFIX));
        if (fs.Exists(current)) {
            read = current;
        } else if (fs.Exists(older)) {
            read = older;
        }
        if (read) {
            FileHandling::SetAsideDamaged(fs, *read, reason);
        }
    }
    if (!read) {
        engine::Log::Warning("[GameStateService] The level snapshot is not used (" +
                             std::string(reason) + ").");
    }
    Remove();
}

}  // namespace game
