#pragma once
// A half-line in world space: where a screen point looks into the scene (Camera::ScreenPointToRay)
// and what ray casts follow.

#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    /// Unit length when made by a camera.
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    /// The point distance units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
