/*
 * Rebuilds the entity records of the game state and then stores it.
 */
#include "game/world/SaveGameSystem.h"

#include <utility>

namespace game {

void SaveGameSystem::Execute(kit::ecs::Entity /*entity*/) {
    GameState& snapshot = _gameState.GetData();
    // Cleared first, so saving 3 entities and later 2 leaves 2 records, not 5.
    snapshot.SaveState = {};
    snapshot.SaveState.reserve(_entities->GetEntitiesCount());
    for (std::size_t i = 0; i < _entities->GetEntitiesCount(); ++i) {
        SaveState record;
        record.WriteState(_entities->GetEntity(i));
        snapshot.SaveState.push_back(std::move(record));
    }
    _gameState.Save();
}

}  // namespace game
