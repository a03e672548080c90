/*
 * Forwards the added flag to the callable in the entity's listener component, skipping an empty
 * one.
 */
#include "game/world/IsAvailableSetViewSystem.h"

namespace game {

void IsAvailableSetViewSystem::Execute(kit::ecs::Entity entity, bool added) {
    const IsAvailableListenerComponent& listener = entity.Get<IsAvailableListenerComponent>();
    if (listener.Value) {
        listener.Value(added);
    }
}

}  // namespace game
