#pragma once
// The level snapshot in memory for the whole run, loaded from its store at the project scope's
// start-up and written back on Save.

#include <string_view>

#include "engine/storage/DataFolder.h"
#include "game/storage/IDao.h"
#include "game/world/GameState.h"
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
    /// For a stored snapshot that cannot be used: moves the file it was read from out of the way
    /// under a numbered damaged name, with one warning that gives the reason, then as Remove.
    virtual void SetAside(std::string_view reason) = 0;
};

class GameStateService : public IGameStateService<GameState>, public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<IDao<GameState>&, kit::di::Optional<engine::DataFolder>>;
    using Interfaces = kit::di::Interfaces<IGameStateService<GameState>, kit::di::IInitializable>;

    /// The name of the snapshot's file in the data folder.
    static constexpr std::string_view FileName = "gameState";

    /// folder (may be null: a store that keeps nothing on disk) is where the store's files are.
    explicit GameStateService(IDao<GameState>& dao, engine::DataFolder* folder = nullptr)
        : _dao(dao), _folder(folder), _cachedData(NullState()) {}

    void Initialize() override;
    GameState& GetData() override { return _cachedData; }
    void Save() override { _dao.Save(_cachedData); }
    void Remove() override;
    void SetAside(std::string_view reason) override;

private:
    static GameState NullState() { return GameState{}; }

    IDao<GameState>& _dao;
    engine::DataFolder* _folder = nullptr;
    GameState _cachedData;
};

}  // namespace game
