/*
 * Turns the two injected lists into one system group and ties its life to the scope's hooks. The
 * constructor only fills the group; Initialize must run before the first Tick, because that is
 * when the systems get their world and filters.
 */
#include "game/world/EcsMainBootstrap.h"

#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"

namespace game {

EcsMainBootstrap::EcsMainBootstrap(kit::ecs::World& world,
                                   std::vector<IEcsUpdateSystem*> updateSystems,
                                   std::vector<kit::ecs::IEcsInitSystem*> initSystems)
    : _world(world), _initUpdateSystems(world) {
    for (kit::ecs::IEcsInitSystem* system : initSystems) {
        _initUpdateSystems.Add(*system);
    }
    for (IEcsUpdateSystem* system : updateSystems) {
        _initUpdateSystems.Add(*system);
    }
    // Last in the group, so an event raised by one system stays visible to the later ones in that
    // run.
    EcsExtensions::DeclareOneFrameEvents(_initUpdateSystems);
}

void EcsMainBootstrap::Initialize() {
    // Made while the world is empty, so they never have to be filled from existing entities.
    _world.GetFilter<kit::ecs::Include<UIdComponent>>();
    _world.GetFilter<kit::ecs::Include<PlayerComponent>>();
    _world.GetFilter<kit::ecs::Include<CameraComponent>>();
    _initUpdateSystems.Init();
}

void EcsMainBootstrap::Tick() {
    _initUpdateSystems.Run();
}

void EcsMainBootstrap::Dispose() {
    // The group goes first, while the world its systems point to still exists.
    _initUpdateSystems.Destroy();
    _world.Destroy();
}

}  // namespace game
