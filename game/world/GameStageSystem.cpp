/*
 * Copies the requested stage into GameStageComponent on the entity that carries the request.
 */
#include "game/world/GameStageSystem.h"

namespace game {

void GameStageSystem::Execute(kit::ecs::Entity entity) {
    const EGameStage requested = entity.Get<ChangeStageComponent>().Value;
    entity.Get<GameStageComponent>().Value = requested;
}

}  // namespace game
