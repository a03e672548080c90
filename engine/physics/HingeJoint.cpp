#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"

namespace engine {

void HingeJoint::SetUseLimits(bool useLimits) {
    _useLimits = useLimits;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    if (!(limits.Min <= limits.Max) || limits.Min < -180.0f || limits.Max > 180.0f) {
        throw std::invalid_argument(
            "HingeJoint: limits are degrees within [-180, 180] with "
            "min <= max; got " +
            std::to_string(limits.Min) + " and " + std::to_string(limits.Max) + ".");
    }
    _limits = limits;
    SettingsChanged();
}

void HingeJoint::Validate() const {
    if (_useLimits &&
        (!(_limits.Min <= _limits.Max) || _limits.Min < -180.0f || _limits.Max > 180.0f)) {
        throw std::invalid_argument(
            "HingeJoint on \"" + GetGameObject().Path() +
            "\": limits are degrees within [-180, 180] with min <= max; got " +
            std::to_string(_limits.Min) + " and " + std::to_string(_limits.Max) + ".");
    }
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(
    btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
    const btTransform& connectedFrame) const {
    // Bullet hinges turn about the frame's Z; the joint frames carry the axis as X, so their
    // axes are rotated one place (X, Y, Z) -> (Y, Z, X).
    const btMatrix3x3 cycle(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    const btTransform a(ownFrame.getBasis() * cycle, ownFrame.getOrigin());
    const btTransform b(connectedFrame.getBasis() * cycle, connectedFrame.getOrigin());
    auto hinge = std::make_unique<btHingeConstraint>(own, connected, a, b, false);
    if (_useLimits) {
        hinge->setLimit(_limits.Min * Mathf::Deg2Rad, _limits.Max * Mathf::Deg2Rad);
    } else {
        hinge->setLimit(1.0f, -1.0f);  // a low above the high means no limit to Bullet
    }
    return hinge;
}

}  // namespace engine
