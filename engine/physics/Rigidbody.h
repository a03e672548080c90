#pragma once
// A simulated body. A dynamic body moves under gravity, forces, contacts and joints, and its pose
// is written to its transform after every step; a kinematic body follows its transform (tweens,
// code) and pushes dynamic bodies without being pushed. Its colliders are those on its own object
// and on children that have no body of their own; mass spreads over them by volume, which places
// the centre of mass. A body without colliders collides with nothing. A body whose colliders sit
// on several layers collides with what any of those layers collides with; ray casts and triggers
// still judge each collider by its own layer.

#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/detail/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

/// Axes a body may not move along or turn about, in world space. Flags combine with |; files
/// write the number (FreezeAll is 126).
enum class ERigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr ERigidbodyConstraints operator|(ERigidbodyConstraints a, ERigidbodyConstraints b) {
    return static_cast<ERigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ERigidbodyConstraints operator&(ERigidbodyConstraints a, ERigidbodyConstraints b) {
    return static_cast<ERigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
/// True when every flag of wanted is set in flags.
constexpr bool HasFlags(ERigidbodyConstraints flags, ERigidbodyConstraints wanted) {
    return (flags & wanted) == wanted;
}

/// How AddForce reads its vector: a force in newtons over the next step, an acceleration over
/// the next step, an impulse in newton-seconds now, or a velocity change now.
enum class EForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public ComponentT<Rigidbody> {
public:
    static constexpr std::string_view TypeName = "Rigidbody";
    static void Describe(TypeBuilder<Rigidbody>& t);

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    /// Kilograms; must be positive and finite (throws otherwise).
    void SetMass(float mass);
    /// Linear drag: the velocity loses drag × dt of itself each step (0 = none).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Kinematic: the body follows its transform from the next step on and stops reacting to
    /// forces; back to dynamic, it starts at rest from where it is.
    void SetIsKinematic(bool isKinematic);
    ERigidbodyConstraints Constraints() const { return _constraints; }
    /// Takes effect at once: frozen axes lose their velocity, freed axes move from the next step.
    void SetConstraints(ERigidbodyConstraints constraints);
    /// Largest turning speed in radians per second; a tumbling figure stays readable.
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    /// Metres per second, at the centre of mass.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    /// Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// The pose of the body's object as the simulation has it (the transform's after a step).
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// The centre of mass in world space (where forces without a point act).
    Vector3 WorldCenterOfMass() const;

    /// Kinematic bodies: moves to position during the next step, so that what it touches is
    /// pushed; the transform shows the new pose after that step. Dynamic bodies are teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    /// Ignored by kinematic bodies and by bodies outside a physics world.
    void AddForce(Vector3 force, EForceMode mode = EForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, EForceMode mode = EForceMode::Force);
    void AddTorque(Vector3 torque, EForceMode mode = EForceMode::Force);

    /// A resting body sleeps until something touches it, pulls it or changes it.
    bool IsSleeping() const;
    void WakeUp();
    /// True while the body is registered with a physics world.
    bool IsSimulated() const { return _record.Value != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    ERigidbodyConstraints _constraints = ERigidbodyConstraints::None;
    float _maxAngularVelocity = 7.0f;
    // Starting values from files; once simulated, the body holds the live velocities.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    detail::NotCopied<PhysicsWorld*> _world;
    detail::NotCopied<detail::BodyRecord*> _record;
};

}  // namespace engine
