/*
 * Finds shared entities by scanning the world's filters, and records a stage change as a component
 * on the stage entity for a system to act on later.
 */
#include "game/world/EcsExtensions.h"

#include <stdexcept>

namespace game {

kit::ecs::Entity EcsExtensions::GetEntityWithUid(kit::ecs::World& world, Uid uid) {
    auto& filter = world.GetFilter<kit::ecs::Include<UIdComponent>>();
    // A linear scan, so the cost grows with the number of entities that carry a UIdComponent.
    for (std::size_t i = 0; i < filter.GetEntitiesCount(); ++i) {
        if (filter.Get1(i).Value == uid) {
            return filter.GetEntity(i);
        }
    }
    return kit::ecs::Entity::Null();
}

kit::ecs::Entity EcsExtensions::GetGameStage(kit::ecs::World& world) {
    const kit::ecs::Entity stage = GetEntity<GameStageComponent>(world);
    if (stage.IsNull()) {
        throw std::logic_error(
            "EcsExtensions::GetGameStage: the world has no stage entity; the level set-up "
            "(GameInitializeSystem) creates it first, so ask for the stage only after the "
            "system group's Init");
    }
    return stage;
}

void EcsExtensions::SetStage(kit::ecs::World& world, EGameStage stage) {
    // Get adds the component if it is absent and otherwise returns the existing one, so a second
    // request overwrites the first. Throws, through GetGameStage, while there is no stage entity.
    GetGameStage(world).Get<ChangeStageComponent>().Value = stage;
}

// ChangeStageComponent is not registered here, so a stage request does not expire with these
// events.
void EcsExtensions::DeclareOneFrameEvents(kit::ecs::SystemGroup& group) {
    group.OneFrame<TimerTickEventComponent>();
    group.OneFrame<PointerUpComponent>();
    group.OneFrame<PointerDragComponent>();
    group.OneFrame<PointerDownComponent>();
}

}  // namespace game
