#pragma once
// The level snapshot: one record per entity with an identifier. A record mirrors the entity's
// clock, position, rotation, identifier and spawn key, each optional; nothing else of an entity
// is kept.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/storage/JsonRecord.h"
#include "game/world/Timer.h"
#include "game/world/Uid.h"
#include "kit/ecs/Entity.h"

namespace game {

struct SaveState {
    /// The spawn key (PrefabComponent), or nothing.
    std::optional<std::string> Prefab;
    /// Never set by the game; kept for the stored form.
    bool IsCamera = false;
    std::optional<::game::Timer> Timer;
    std::optional<engine::Quaternion> Rotation;
    std::optional<::game::Uid> Uid;
    std::optional<engine::Vector3> Position;

    /// Copies the entity's clock, position, spawn key, rotation and identifier, where present.
    void WriteState(kit::ecs::Entity entity);
    /// Gives the entity the components of the present members. A spawn key also raises its
    /// add-event, so the view is spawned in the first frame. The identifier is not reserved.
    void ReadState(kit::ecs::Entity entity) const;

    friend bool operator==(const SaveState&, const SaveState&) = default;

    /// The stored form: members in this order, absent ones left out.
    static void Describe(engine::JsonRecord<SaveState>& r) {
        r.Member("Prefab", &SaveState::Prefab)
            .Member("IsCamera", &SaveState::IsCamera)
            .Member("Timer", &SaveState::Timer)
            .Member("Rotation", &SaveState::Rotation)
            .Member("Uid", &SaveState::Uid)
            .Member("Position", &SaveState::Position);
    }
};

struct GameState {
    std::vector<::game::SaveState> SaveState;

    friend bool operator==(const GameState&, const GameState&) = default;

    static void Describe(engine::JsonRecord<GameState>& r) { r.Member("SaveState", &GameState::SaveState); }
};

}  // namespace game
