/*
 * Moves five component values between an entity and a save record, whose optional fields mark what
 * the entity had.
 */
#include "game/world/GameState.h"

#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "kit/ecs/World.h"

namespace game {

// A missing component leaves its field untouched, so the record must be fresh; SaveGameSystem
// makes a new one per entity.
void SaveState::WriteState(kit::ecs::Entity entity) {
    if (const auto* timer = entity.TryGet<TimerComponent>()) {
        Timer = timer->Value;
    }
    if (const auto* position = entity.TryGet<PositionComponent>()) {
        Position = position->Value;
    }
    if (const auto* prefab = entity.TryGet<PrefabComponent>()) {
        Prefab = prefab->Value;
    }
    if (const auto* rotation = entity.TryGet<RotationComponent>()) {
        Rotation = rotation->Value;
    }
    if (const auto* uid = entity.TryGet<UIdComponent>()) {
        Uid = uid->Value;
    }
}

void SaveState::ReadState(kit::ecs::Entity entity) const {
    if (Timer) {
        entity.Get<TimerComponent>().Value = *Timer;
    }
    if (Position) {
        entity.Get<PositionComponent>().Value = *Position;
    }
    if (Rotation) {
        entity.Get<RotationComponent>().Value = *Rotation;
    }
    if (Uid) {
        entity.Get<UIdComponent>().Value = *Uid;
    }
    // Restored last, because setting the spawn key through GetAndFire announces the entity for
    // spawning, and its other components should be in place by then.
    if (Prefab) {
        GameExtensions::GetAndFire<PrefabComponent>(entity).Value = *Prefab;
    }
}

}  // namespace game
