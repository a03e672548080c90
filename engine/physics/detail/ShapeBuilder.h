#pragma once
// Turns collider geometry into Bullet shapes and a body's colliders into its mass properties.
// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine::detail {

/// Throws std::invalid_argument naming where for a negative or non-finite size.
void ValidateShape(const ColliderShape& shape, const std::string& where);
/// The Bullet shape of a collider whose object has the given world scale, centred on its origin
/// (the centre offset goes into the shape's placement).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vector3 lossyScale);
/// Cubic metres, with scale applied.
float ShapeVolume(const ColliderShape& shape, Vector3 lossyScale);

/// One collider of a body, placed in the body object's unscaled frame.
struct MassPart {
    const btCollisionShape* Shape = nullptr;
    btTransform Placement;
    float Volume = 0.0f;
};

struct MassProperties {
    btVector3 CenterOfMass{0.0f, 0.0f, 0.0f};
    /// Principal moments about the body frame's axes through the centre of mass.
    btVector3 Inertia{1.0f, 1.0f, 1.0f};
};

/// Spreads mass over the parts by volume (evenly if they have none); without parts, the body
/// is a 0.5 m ball at its origin.
MassProperties ComputeMassProperties(const std::vector<MassPart>& parts, float mass);

}  // namespace engine::detail
