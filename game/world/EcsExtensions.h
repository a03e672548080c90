#pragma once
// Look-ups over the level's world that systems and windows share: the first entity of a kind,
// the entity with an identifier, the stage entity and the stage request, and the one-frame
// component types of the level schedule.

#include "game/world/Components.h"
#include "game/world/EGameStage.h"
#include "game/world/Uid.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"

namespace game {

struct EcsExtensions {
    /// The first entity of the filter over T, or the null handle when there is none.
    template <typename T>
    static kit::ecs::Entity GetEntity(kit::ecs::World& world) {
        auto& filter = world.GetFilter<kit::ecs::Include<T>>();
        return filter.IsEmpty() ? kit::ecs::Entity::Null() : filter.GetEntity(0);
    }
    /// The first entity, from index 0 up, whose UIdComponent equals uid; the null handle if none.
    static kit::ecs::Entity GetEntityWithUid(kit::ecs::World& world, Uid uid);
    /// The stage entity (the first one with GameStageComponent). Throws when the level set-up
    /// has not created it yet.
    static kit::ecs::Entity GetGameStage(kit::ecs::World& world);
    /// Requests a move to stage: the stage entity's ChangeStageComponent; the last request
    /// before the game stage system's turn wins.
    static void SetStage(kit::ecs::World& world, EGameStage stage);
    /// Registers the one-frame types, in this order: TimerTickEventComponent,
    /// PointerUpComponent, PointerDragComponent, PointerDownComponent.
    static void DeclareOneFrameEvents(kit::ecs::SystemGroup& group);
};

}  // namespace game
