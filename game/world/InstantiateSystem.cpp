#include "game/world/InstantiateSystem.h"

namespace game {

void InstantiateSystem::Execute(kit::ecs::Entity entity) {
    ILinkable* view = _spawnService.Spawn(entity);
    if (view != nullptr) {
        view->Link(entity);
    }
    // Set also when null: a template without a view leaves the entity linked to nothing.
    entity.Get<LinkComponent>().View = view;
}

}  // namespace game
