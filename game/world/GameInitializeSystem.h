#pragma once
// The level set-up, run once at the level scope's start-up: the stage entity first, then either
// the entities of the stored snapshot or, for a fresh level, the camera, the timer, the cutter
// and one entity per scene marker (death zone, ropes, bands, figure, towers, clues), in that
// order, so identifiers follow it.

#include "engine/scene/SceneRuntime.h"
#include "game/world/EcsSystem.h"
#include "game/world/GameStateService.h"
#include "kit/di/Deps.h"
#include "kit/ecs/IEcsSystem.h"
#include "kit/ecs/World.h"

namespace game {

class GameInitializeSystem : public EcsSystem, public kit::ecs::IEcsInitSystem {
public:
    using Inject = kit::di::Deps<IGameStateService<GameState>&, const engine::SceneRuntime&>;
    using Interfaces = kit::di::Interfaces<kit::ecs::IEcsInitSystem>;

    /// scenes are the loaded scenes whose markers a fresh level is made from.
    GameInitializeSystem(IGameStateService<GameState>& generalState,
                         const engine::SceneRuntime& scenes)
        : _generalState(generalState), _scenes(scenes) {}

    void Init() override;

private:
    /// Creates the stage entity, then the snapshot's entities; false when there is no snapshot.
    bool LoadGame();
    void CreateTimer();

    IGameStateService<GameState>& _generalState;
    const engine::SceneRuntime& _scenes;
};

}  // namespace game
