#pragma once
// Wipes or resets the stored game data through the services that own it.

#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/storage/IGameDataManager.h"
#include "kit/di/Deps.h"

namespace game {

// The level snapshot's types belong to the world; only their declarations are needed here.
struct GameState;
template <typename T>
class IGameStateService;

class GameDataManager : public IGameDataManager {
public:
    using Inject =
        kit::di::Deps<IGameStateService<GameState>&, ICommonPlayerDataService<CommonPlayerData>&>;
    using Interfaces = kit::di::Interfaces<IGameDataManager>;

    /// Both services are not owned and must outlive this manager.
    GameDataManager(IGameStateService<GameState>& gameState,
                    ICommonPlayerDataService<CommonPlayerData>& commonPlayerDataService)
        : _gameState(gameState), _commonPlayerDataService(commonPlayerDataService) {}

    bool NewGame() override;
    void RemoveAllData() override;
    void RemoveCollectableData() override {}
    void RemoveNonCollectableData() override;
    void RemoveLiveGameState() override;

private:
    IGameStateService<GameState>& _gameState;
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerDataService;
};

}  // namespace game
