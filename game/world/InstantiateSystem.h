#pragma once
// Spawns and links the view of every entity whose spawn key was just set.

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "game/world/SpawnService.h"

namespace game {

class InstantiateSystem : public ReactiveSystem<EventAddComponent<PrefabComponent>> {
public:
    using Inject = kit::di::Deps<ISpawnService<kit::ecs::Entity, ILinkable>&>;

    explicit InstantiateSystem(ISpawnService<kit::ecs::Entity, ILinkable>& spawnService)
        : _spawnService(spawnService) {}

protected:
    void Execute(kit::ecs::Entity entity) override;

private:
    ISpawnService<kit::ecs::Entity, ILinkable>& _spawnService;
};

}  // namespace game
