/*
 * Holds what the joint types share: checked settings, and entry to and exit from the physics
 * world. OnEnable validates everything before adding the joint, and setters report later changes
 * through SettingsChanged, which does nothing outside a world.
 */
#include "engine/physics/Joint.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/PhysicsService.h"

namespace engine {

namespace {

void RequireFinite(Vector3 v, const std::string& what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(what + " must have finite coordinates.");
    }
}

}  // namespace

Joint::~Joint() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    // Cleared before SettingsChanged, so the world does not see the old frame marked as valid when
    // it handles the change.
    _hasConnectedFrame.Value = false;
    SettingsChanged();
}

void Joint::SetAnchor(Vector3 anchor) {
    RequireFinite(anchor, std::string(Type().Name) + ": the anchor");
    _anchor = anchor;
    _hasConnectedFrame.Value = false;
    SettingsChanged();
}

void Joint::SetAxis(Vector3 axis) {
    RequireFinite(axis, std::string(Type().Name) + ": the axis");
    // The squared length is compared, so directions shorter than about 1e-6 count as zero.
    if (axis.SqrMagnitude() < 1.0e-12f) {
        throw std::invalid_argument(std::string(Type().Name) +
                                    ": the axis needs a direction; a zero vector has none.");
    }
    _axis = axis;
    _hasConnectedFrame.Value = false;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    // Collision does not affect the joint's geometry, so the connected frame stays valid here.
    _enableCollision = enable;
    SettingsChanged();
}

bool Joint::IsActiveInWorld() const {
    // Having a record is not enough: the joint counts as active only once a constraint exists in
    // it.
    return _record.Value != nullptr && _record.Value->Constraint != nullptr;
}

Vector3 Joint::SecondaryAxis() const {
    const Vector3 axis = _axis.Normalized();
    // Picks a direction well away from the axis: (1, 0, 0) gets Up, but (0, 3, 0) normalizes to y
    // = 1 and gets Forward, because Up would be parallel to it.
    return std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
}

void Joint::SettingsChanged() {
    if (_world.Value != nullptr) {
        _world.Value->JointChanged(*this);
    }
}

void Joint::OnEnable() {
    RequireFinite(_anchor,
                  std::string(Type().Name) + " on \"" + GetGameObject().Path() + "\": the anchor");
    if (_axis.SqrMagnitude() < 1.0e-12f || !std::isfinite(_axis.SqrMagnitude())) {
        throw std::invalid_argument(std::string(Type().Name) + " on \"" + GetGameObject().Path() +
                                    "\": the axis needs a finite, non-zero direction.");
    }
    // Subclass limits are checked before the world is looked up, so a throw leaves the joint out
    // of the simulation.
    Validate();
    if (PhysicsWorld* world = detail::FindPhysicsWorld(*this)) {
        world->Add(*this);
    }
}

void Joint::OnDisable() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

}  // namespace engine
