#pragma once
// The level snapshot in memory for the whole run, loaded from its store at the project scope's
// start-up and written back on Save.

#include "game/world/GameState.h"
#include "game/storage/IDao.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

template <typename T>
class IGameStateService {
public:
    virtual ~IGameStateService() = default;
    /// Loads the snapshot from storage; the empty one when nothing is stored.
    virtual void Initialize() = 0;
    /// The snapshot in memory: the same object every time until Remove.
    virtual T& GetData() = 0;
    /// Hands the snapshot in memory to the storage to be written.
    virtual void Save() = 0;
    /// Replaces the snapshot in memory with an empty one and removes the stored record.
    virtual void Remove() = 0;
};

class GameStateService : public IGameStateService<GameState>, public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<IDao<GameState>&>;
    using Interfaces = kit::di::Interfaces<IGameStateService<GameState>, kit::di::IInitializable>;

    explicit GameStateService(IDao<GameState>& dao) : _dao(dao), _cachedData(NullState()) {}

    void Initialize() override;
    GameState& GetData() override { return _cachedData; }
    void Save() override { _dao.Save(_cachedData); }
    void Remove() override;

private:
    static GameState NullState() { return GameState{}; }

    IDao<GameState>& _dao;
    GameState _cachedData;
};

}  // namespace game
