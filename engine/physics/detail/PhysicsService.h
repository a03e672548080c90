#pragma once
// How a physics component finds the world to register with. Internal to engine/physics.

#include "engine/scene/Component.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

/// The runtime's physics world, or null (logged once per process) when none is set: scenes
/// without physics still run, their bodies simply stand still.
PhysicsWorld* FindPhysicsWorld(const Component& component);

}  // namespace engine::detail
