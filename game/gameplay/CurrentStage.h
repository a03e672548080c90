#pragma once
// The stage as the gameplay systems read it: the value of the stage entity, the first entity of
// the filter over GameStageComponent.

#include <stdexcept>

#include "game/world/Components.h"
#include "kit/ecs/Filter.h"

namespace game {

using StageFilter = kit::ecs::Filter<kit::ecs::Include<GameStageComponent>>;

/// The stage of the stage entity. Throws when the level set-up has not created it.
inline EGameStage CurrentStage(StageFilter& stages) {
    if (stages.IsEmpty()) {
        throw std::logic_error(
            "The level's world has no stage entity; the level set-up (GameInitializeSystem) "
            "creates it before the first frame");
    }
    return stages.Get1(0).Value;
}

}  // namespace game
