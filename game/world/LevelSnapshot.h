#pragma once
// Puts a stored level snapshot on top of a freshly built level. The set-up numbers the entities
// of a level the same way on every build, so a record finds its entity by identifier and gives
// it back its placement, its clock and the template its view is spawned from; everything else
// (links, physics, the stage) is the fresh level's. A snapshot fits only as a whole: one record
// that names no entity of this level, a field the entity does not carry, an unknown template or
// a clock no running level shows, and none of it is used.

#include <optional>
#include <string>

#include "game/world/GameState.h"
#include "kit/ecs/World.h"

namespace game {

class IPrefabsBase;

class LevelSnapshot {
public:
    LevelSnapshot() = delete;

    /// Why the snapshot does not fit the level built in world (naming the first record at
    /// fault), or nothing when every record fits.
    static std::optional<std::string> Misfit(kit::ecs::World& world, const GameState& snapshot,
                                             const IPrefabsBase& prefabs);
    /// Copies every record's members onto the entity with its identifier. Only for a snapshot
    /// without a misfit.
    static void Apply(kit::ecs::World& world, const GameState& snapshot);
};

}  // namespace game
