#pragma once
// What a ray cast found: the nearest collider the ray touched and where.

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    /// World point where the ray met the collider's surface.
    Vector3 Point;
    /// Surface normal at Point, unit length, facing the ray's origin.
    Vector3 Normal;
    /// From the ray's origin to Point, in metres.
    float Distance = 0.0f;
    /// Valid until the collider is destroyed.
    engine::Collider* Collider = nullptr;
    /// The body the collider moves with; null for a static collider.
    engine::Rigidbody* Rigidbody = nullptr;
};

}  // namespace engine
