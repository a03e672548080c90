/*
 * Keeps a body's settings in plain fields and passes them to a Bullet body while the component is
 * registered with a physics world. _record separates the two states: without one, getters answer
 * from the fields or the transform and forces do nothing; with one, velocities and poses come from
 * the simulation. OnEnable checks fields and registers the body; OnDisable or the destructor
 * unregisters it. Setters store the field before notifying the world, because the call hands over
 * only the record, not the new value.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/PhysicsService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::ToBt;
using detail::ToEngine;

namespace {

// "Rigidbody on "Figure/Arm"", or just the type name for a component on no object yet.
std::string Label(const Component& c) {
    return c.HasGameObject()
               ? std::string(c.Type().Name) + " on \"" + c.GetGameObject().Path() + "\""
               : std::string(c.Type().Name);
}

// The finiteness test is needed beside the sign test because NaN < 0 is false, so NaN would
// otherwise pass. Zero is accepted; infinity and -0.5 throw.
void RequireAtLeastZero(const Component& c, float value, const char* what) {
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(Label(c) + ": " + what +
                                    " must be a finite number, 0 or more; got " +
                                    std::to_string(value) + ".");
    }
}

}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::_mass);
    t.Field("drag", &Rigidbody::_drag);
    t.Field("angularDrag", &Rigidbody::_angularDrag);
    t.Field("useGravity", &Rigidbody::_useGravity);
    t.Field("isKinematic", &Rigidbody::_isKinematic);
    t.Field("constraints", &Rigidbody::_constraints);
    t.Field("maxAngularVelocity", &Rigidbody::_maxAngularVelocity);
    t.Field("velocity", &Rigidbody::_velocity);
    t.Field("angularVelocity", &Rigidbody::_angularVelocity);
}

// Covers a body destroyed while still registered, so that the world does not keep a pointer to it.
Rigidbody::~Rigidbody() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || !(mass > 0.0f)) {
        throw std::invalid_argument(Label(*this) +
                                    ": mass must be a positive number of kilograms; got " +
                                    std::to_string(mass) + ".");
    }
    _mass = mass;
    if (_record.Value != nullptr) {
        _world.Value->BodySettingsChanged(*_record.Value);
    }
}

void Rigidbody::SetDrag(float drag) {
    RequireAtLeastZero(*this, drag, "drag");
    _drag = drag;
    if (_record.Value != nullptr) {
        _world.Value->BodySettingsChanged(*_record.Value);
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    RequireAtLeastZero(*this, angularDrag, "angular drag");
    _angularDrag = angularDrag;
    if (_record.Value != nullptr) {
        _world.Value->BodySettingsChanged(*_record.Value);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_record.Value != nullptr) {
        _world.Value->BodySettingsChanged(*_record.Value);
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same value again must not count as a change, since a switch to dynamic puts the
    // body at rest.
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    if (_record.Value != nullptr) {
        _world.Value->KinematicChanged(*_record.Value);
    }
}

void Rigidbody::SetConstraints(ERigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_record.Value != nullptr) {
        _world.Value->ConstraintsChanged(*_record.Value);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    RequireAtLeastZero(*this, radiansPerSecond, "max angular velocity");
    _maxAngularVelocity = radiansPerSecond;
}

Vector3 Rigidbody::Velocity() const {
    return _record.Value != nullptr ? ToEngine(_record.Value->Body->getLinearVelocity())
                                    : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    // The field is written in every case, but a kinematic body's live velocity is left alone. With
    // X frozen, (3, 2, 0) reaches Bullet as (0, 2, 0) while the field keeps (3, 2, 0).
    _velocity = velocity;
    if (detail::BodyRecord* r = _record.Value; r != nullptr && !_isKinematic) {
        // Bullet integrates the velocity as given; frozen axes must not carry any.
        r->Body->setLinearVelocity(ToBt(velocity) * r->Body->getLinearFactor());
        // Bullet does not wake a sleeping body for a new velocity; without this call it would stay
        // where it is.
        r->Body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _record.Value != nullptr ? ToEngine(_record.Value->Body->getAngularVelocity())
                                    : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    _angularVelocity = angularVelocity;
    if (detail::BodyRecord* r = _record.Value; r != nullptr && !_isKinematic) {
        r->Body->setAngularVelocity(ToBt(angularVelocity) * r->Body->getAngularFactor());
        r->Body->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    const detail::BodyRecord* r = _record.Value;
    if (r == nullptr) {
        return _velocity;
    }
    // Bullet adds the turning part, angular velocity × offset, and expects the offset from the
    // centre of mass in world axes. Turning at (0, 0, 2) with no linear velocity, a point 1 m
    // along X from the centre moves at (0, 2, 0). Without a record the turning part is left out.
    return ToEngine(
        r->Body->getVelocityInLocalPoint(ToBt(worldPoint) - r->Body->getCenterOfMassPosition()));
}

// This is the object's origin, whereas Bullet places a body by its centre of mass; the two differ
// when the colliders are not centred on the object.
Vector3 Rigidbody::Position() const {
    return _record.Value != nullptr ? ToEngine(_record.Value->ObjectPose().getOrigin())
                                    : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return _record.Value != nullptr ? ToEngine(_record.Value->ObjectPose().getRotation())
                                    : GetTransform().Rotation();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return _record.Value != nullptr ? ToEngine(_record.Value->Body->getCenterOfMassPosition())
                                    : GetTransform().Position();
}

void Rigidbody::MovePosition(Vector3 position) {
    if (_record.Value != nullptr) {
        _record.Value->MovePosition = position;
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (_record.Value != nullptr) {
        _record.Value->MoveRotation = Quaternion::Normalize(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

void Rigidbody::AddForce(Vector3 force, EForceMode mode) {
    detail::BodyRecord* r = _record.Value;
    if (r == nullptr || _isKinematic) {
        return;
    }
    btRigidBody& body = *r->Body;
    switch (mode) {
        case EForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case EForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying here cancels it: 3 m/s² on a 4 kg body
            // becomes 12 N. Forces accumulate until the step, while the two impulse modes change
            // the velocity at once.
            body.applyCentralForce(ToBt(force) * _mass);
            break;
        case EForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case EForceMode::VelocityChange:
            body.applyCentralImpulse(ToBt(force) * _mass);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, EForceMode mode) {
    detail::BodyRecord* r = _record.Value;
    if (r == nullptr || _isKinematic) {
        return;
    }
    btRigidBody& body = *r->Body;
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    const bool perMass = mode == EForceMode::Acceleration || mode == EForceMode::VelocityChange;
    // The per-mass modes scale the turning part too: a velocity change of 3 on 2 kg becomes an
    // impulse of 6, which gives the centre 3 m/s and a spin that depends on the arm and the
    // inertia.
    const btVector3 amount = ToBt(force) * (perMass ? _mass : 1.0f);
    if (mode == EForceMode::Force || mode == EForceMode::Acceleration) {
        body.applyForce(amount, arm);
    } else {
        body.applyImpulse(amount, arm);
    }
    body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, EForceMode mode) {
    detail::BodyRecord* r = _record.Value;
    if (r == nullptr || _isKinematic) {
        return;
    }
    btRigidBody& body = *r->Body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case EForceMode::Force:
            body.applyTorque(t);
            break;
        case EForceMode::Acceleration:
            // Torque is inertia × angular acceleration. Bullet stores the inverse tensor, so
            // inverting it gives the inertia in world axes, and Bullet's own multiplication by the
            // inverse then leaves the requested acceleration.
            body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
            break;
        case EForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case EForceMode::VelocityChange:
            // Inertia plays no part in this mode, so the velocity is set directly.
            // setAngularVelocity does not apply the angular factor, so it is applied here to keep
            // frozen axes still.
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    return _record.Value != nullptr && _record.Value->Body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (_record.Value != nullptr && !_isKinematic) {
        _record.Value->Body->activate(true);
    }
}

void Rigidbody::OnEnable() {
    // Files set the fields directly; check them where the setters would have.
    RequireAtLeastZero(*this, _drag, "drag");
    RequireAtLeastZero(*this, _angularDrag, "angular drag");
    RequireAtLeastZero(*this, _maxAngularVelocity, "max angular velocity");
    // Registration follows the checks, so a throw leaves the body unregistered. If no world is
    // found, the body keeps working from its fields and transform.
    if (PhysicsWorld* world = detail::FindPhysicsWorld(*this)) {
        world->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

}  // namespace engine
