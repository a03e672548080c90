#pragma once
// The attempt being played ends for good when the player leaves it (restart, next level). The
// scene change that follows takes a moment behind the black screen, and the figure left behind
// goes on moving in that time: it must not win or lose a level the player has already left.

#include "game/world/EcsExtensions.h"
#include "kit/ecs/World.h"

namespace game {

/// Carried by the stage entity once the player has left the attempt; it goes with the world.
struct AttemptLeftComponent {};

struct LevelAttempt {
    /// From now on neither trigger changes the stage and no outcome opens a window.
    static void Leave(kit::ecs::World& world) {
        EcsExtensions::GetGameStage(world).Get<AttemptLeftComponent>();
    }
    static bool IsLeft(kit::ecs::World& world) {
        return EcsExtensions::GetGameStage(world).Has<AttemptLeftComponent>();
    }
};

}  // namespace game
