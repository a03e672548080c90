#pragma once
// Applies a stage request to the stage entity; the last of the three systems that see it, so
// the reactive run removes the request afterwards.

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"

namespace game {

class GameStageSystem : public ReactiveSystem<ChangeStageComponent> {
protected:
    void Execute(kit::ecs::Entity entity) override;
};

}  // namespace game
