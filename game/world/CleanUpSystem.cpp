/*
 * Destroys the linked view first, because the link is read from the entity, which goes last.
 */
#include "game/world/CleanUpSystem.h"

namespace game {

void CleanUpSystem::Execute(kit::ecs::Entity entity) {
    if (const LinkComponent* link = entity.TryGet<LinkComponent>()) {
        if (ILinkable* view = link->View.Get()) {
            view->DestroyObject();
        }
    }
    entity.Destroy();
}

}  // namespace game
