/*
 * Resets stored data by passing each request on to the snapshot and progress services, holding no
 * data itself.
 */
#include "game/storage/GameDataManager.h"

#include "game/world/GameState.h"
#include "game/world/GameStateService.h"

namespace game {

bool GameDataManager::NewGame() {
    return _gameState.GetData().SaveState.empty();
}

void GameDataManager::RemoveAllData() {
    _gameState.Remove();
    _commonPlayerDataService.Remove();
}

void GameDataManager::RemoveNonCollectableData() {
    _commonPlayerDataService.Remove();
    _gameState.Remove();
}

void GameDataManager::RemoveLiveGameState() {
    // Clears the entries in place, so NewGame answers true from here on.
    _gameState.GetData().SaveState.clear();
    _gameState.Save();
}

}  // namespace game
