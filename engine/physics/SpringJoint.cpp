/*
 * Holds a spring joint's settings and registers the joint with a physics world while it is
 * enabled. The numeric setters reject negative and non-finite values before storing, so a failed
 * call leaves the old setting in place. They make no call to the world; only OnEnable, OnDisable
 * and the destructor do.
 */
#include "engine/physics/SpringJoint.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/PhysicsService.h"

namespace engine {

namespace {

// "Rigidbody on "Figure/Arm"", or just the type name for a component on no object yet.
std::string Label(const Component& c) {
    return c.HasGameObject()
               ? std::string(c.Type().Name) + " on \"" + c.GetGameObject().Path() + "\""
               : std::string(c.Type().Name);
}

void RequireAtLeastZero(const Component& c, float value, const char* what) {
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(Label(c) + ": " + what +
                                    " must be a finite number, 0 or more; got " +
                                    std::to_string(value) + ".");
    }
}

}  // namespace

SpringJoint::~SpringJoint() {
    // A joint destroyed while registered must leave the world first; one that never joined has a
    // null _world.
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

void SpringJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
}

void SpringJoint::SetSpring(float spring) {
    RequireAtLeastZero(*this, spring, "spring");
    _spring = spring;
}

void SpringJoint::SetDamper(float damper) {
    RequireAtLeastZero(*this, damper, "damper");
    _damper = damper;
}

void SpringJoint::SetMinDistance(float distance) {
    RequireAtLeastZero(*this, distance, "min distance");
    _minDistance = distance;
}

void SpringJoint::SetMaxDistance(float distance) {
    RequireAtLeastZero(*this, distance, "max distance");
    _maxDistance = distance;
}

bool SpringJoint::IsActiveInWorld() const {
    // Being registered is not enough: the record must also be marked active.
    return _record.Value != nullptr && _record.Value->Active;
}

void SpringJoint::OnEnable() {
    // Files set the fields directly; check them where the setters would have.
    RequireAtLeastZero(*this, _spring, "spring");
    RequireAtLeastZero(*this, _damper, "damper");
    RequireAtLeastZero(*this, _minDistance, "min distance");
    RequireAtLeastZero(*this, _maxDistance, "max distance");
    // All four settings have passed by now, so a bad value throws before the joint is registered.
    // Without a world the joint stays unregistered and IsActiveInWorld returns false.
    if (PhysicsWorld* world = detail::FindPhysicsWorld(*this)) {
        world->Add(*this);
    }
}

void SpringJoint::OnDisable() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

}  // namespace engine
