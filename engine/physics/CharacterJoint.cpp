#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// The middle Euler angle stays short of a quarter turn, where the decomposition degenerates.
constexpr float kMaxSwing2 = 89.0f;

}  // namespace

void CharacterJoint::Validate() const {
    if (!(_lowTwistLimit <= _highTwistLimit) || _lowTwistLimit < -180.0f ||
        _highTwistLimit > 180.0f) {
        throw std::invalid_argument(
            "CharacterJoint on \"" + GetGameObject().Path() +
            "\": twist limits are degrees within [-180, 180] with low <= high; got " +
            std::to_string(_lowTwistLimit) + " and " + std::to_string(_highTwistLimit) + ".");
    }
    if (!(_swing1Limit >= 0.0f && _swing1Limit <= 180.0f) ||
        !(_swing2Limit >= 0.0f && _swing2Limit <= 180.0f)) {
        throw std::invalid_argument("CharacterJoint on \"" + GetGameObject().Path() +
                                    "\": swing limits are degrees from 0 to 180.");
    }
}

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    if (axis.SqrMagnitude() < 1.0e-12f || !std::isfinite(axis.SqrMagnitude())) {
        throw std::invalid_argument(
            "CharacterJoint: the swing axis needs a finite, non-zero direction.");
    }
    _swingAxis = axis;
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    if (!(low <= high) || low < -180.0f || high > 180.0f) {
        throw std::invalid_argument(
            "CharacterJoint: twist limits are degrees within [-180, 180] "
            "with low <= high; got " +
            std::to_string(low) + " and " + std::to_string(high) + ".");
    }
    _lowTwistLimit = low;
    _highTwistLimit = high;
    SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    for (float limit : {swing1, swing2}) {
        if (!(limit >= 0.0f && limit <= 180.0f)) {
            throw std::invalid_argument(
                "CharacterJoint: swing limits are degrees from 0 to 180; got " +
                std::to_string(limit) + ".");
        }
    }
    _swing1Limit = swing1;
    _swing2Limit = swing2;
    SettingsChanged();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(
    btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
    const btTransform& connectedFrame) const {
    // Bullet's cone-twist constraint jittered on light limbs held at their limits (a hanging
    // figure's head and forearms spun in place); the six-axis constraint with Euler limits holds
    // them still, and does so best with the connected (parent) body's frame as its reference.
    // It then measures the connected body against the own one, so the twist range is mirrored
    // to keep positive angles turning the own body. Its Euler order X, Y, Z matches the joint
    // frame: twist about X, swing 2 about Y, swing 1 about Z.
    auto joint =
        std::make_unique<btGeneric6DofSpring2Constraint>(connected, own, connectedFrame, ownFrame);
    joint->setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
    joint->setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
    const float swing2 = std::min(_swing2Limit, kMaxSwing2) * Mathf::Deg2Rad;
    const float swing1 = _swing1Limit * Mathf::Deg2Rad;
    joint->setAngularLowerLimit(btVector3(-_highTwistLimit * Mathf::Deg2Rad, -swing2, -swing1));
    joint->setAngularUpperLimit(btVector3(-_lowTwistLimit * Mathf::Deg2Rad, swing2, swing1));
    return joint;
}

}  // namespace engine
