#pragma once
// The level set-up, run once at the level scope's start-up: the stage entity first, then the
// camera, the timer, the cutter and one entity per scene marker (death zone, ropes, bands,
// figure, towers, clues), in that order, so identifiers follow it and are the same on every
// build of a level. A stored snapshot is then put on top (see LevelSnapshot) and removed.

#include "engine/scene/SceneRuntime.h"
#include "game/world/EcsSystem.h"
#include "game/world/GameStateService.h"
#include "game/world/PrefabsBase.h"
#include "kit/di/Deps.h"
#include "kit/ecs/IEcsSystem.h"
#include "kit/ecs/World.h"

namespace game {

class GameInitializeSystem : public EcsSystem, public kit::ecs::IEcsInitSystem {
public:
    using Inject = kit::di::Deps<IGameStateService<GameState>&, const engine::SceneRuntime&,
                                 const IPrefabsBase&>;
    using Interfaces = kit::di::Interfaces<kit::ecs::IEcsInitSystem>;

    /// scenes are the loaded scenes whose markers the level is made from; prefabs are the
    /// templates a snapshot's spawn keys are checked against.
    GameInitializeSystem(IGameStateService<GameState>& generalState,
                         const engine::SceneRuntime& scenes, const IPrefabsBase& prefabs)
        : _generalState(generalState), _scenes(scenes), _prefabs(prefabs) {}

    void Init() override;

private:
    /// Puts the stored snapshot on top of the level just built and removes it; one that does not
    /// fit is set aside instead. True when a snapshot was applied.
    bool LoadGame();
    void CreateTimer();

    IGameStateService<GameState>& _generalState;
    const engine::SceneRuntime& _scenes;
    const IPrefabsBase& _prefabs;
};

}  // namespace game
