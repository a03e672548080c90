#pragma once
// The physics world's bookkeeping for each registered component: the Bullet objects made for it
// and what the last sync saw. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class SpringJoint;
}  // namespace engine

namespace engine::detail {

/// Stored in the user index of every Bullet object the world makes, beside the record pointer.
enum class ERecordKind : int { Body = 1, Collider = 2 };

struct ColliderRecord;

struct BodyRecord {
    Rigidbody* Component = nullptr;
    std::uint64_t Serial = 0;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btEmptyShape> Empty;
    /// Centre of mass in the object's unscaled frame; Bullet's body frame sits there.
    btVector3 CenterOfMass{0.0f, 0.0f, 0.0f};
    /// Principal moments of inertia per kilogram of mass.
    btVector3 LocalInertia{1.0f, 1.0f, 1.0f};
    /// The solid colliders that make up the compound, in registration order.
    std::vector<ColliderRecord*> Solids;
    /// Shapes of colliders that left; the compound refers to them until the body is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> Retired;
    bool ShapeDirty = true;
    /// The transform pose the body last matched; a difference means code moved the transform.
    Vector3 SeenPosition;
    Quaternion SeenRotation;
    std::optional<Vector3> MovePosition;
    std::optional<Quaternion> MoveRotation;
    int Depth = 0;

    /// The pose of the body's object (not of its centre of mass) as Bullet has it.
    btTransform ObjectPose() const {
        btTransform com = Body->getWorldTransform();
        return btTransform(com.getBasis(), com.getOrigin() - com.getBasis() * CenterOfMass);
    }
    /// Bullet's centre-of-mass transform for an object pose.
    btTransform ComPose(const btTransform& objectPose) const {
        return btTransform(objectPose.getBasis(), objectPose * CenterOfMass);
    }
};

struct ColliderRecord {
    Collider* Component = nullptr;
    std::uint64_t Serial = 0;
    /// The body the collider moves with; null for a static collider.
    BodyRecord* Owner = nullptr;
    /// Solid colliders of a body are children of its compound; the rest stand alone.
    bool InCompound = false;
    int ChildIndex = -1;
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;
    bool ShapeDirty = true;
    Vector3 SeenPosition;
    Quaternion SeenRotation;
    /// Triggers: serials of the colliders inside after the last step, ascending.
    std::vector<std::uint64_t> Inside;
};

struct JointRecord {
    Joint* Component = nullptr;
    std::unique_ptr<btTypedConstraint> Constraint;
    BodyRecord* Own = nullptr;
    BodyRecord* Connected = nullptr;
};

struct SpringRecord {
    SpringJoint* Component = nullptr;
    /// Whether the last step found something to pull.
    bool Active = false;
    /// The body on the spring's own object, as the last step found it.
    Ref<Rigidbody> Own;
    /// World anchors at the last step; an end that moved wakes a sleeping partner.
    btVector3 LastOwnPoint{0.0f, 0.0f, 0.0f};
    btVector3 LastConnectedPoint{0.0f, 0.0f, 0.0f};
};

}  // namespace engine::detail
