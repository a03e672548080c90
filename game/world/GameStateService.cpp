#include "game/world/GameStateService.h"

#include <optional>
#include <utility>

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

}  // namespace game
