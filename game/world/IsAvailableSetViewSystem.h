#pragma once
// Tells an entity's availability listener when IsAvailableComponent was added (true) or
// removed (false).

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"

namespace game {

class IsAvailableSetViewSystem : public ReactiveSystem<EventAddComponent<IsAvailableComponent>,
                                                       EventRemoveComponent<IsAvailableComponent>> {
protected:
    void Execute(kit::ecs::Entity entity, bool added) override;
};

}  // namespace game
