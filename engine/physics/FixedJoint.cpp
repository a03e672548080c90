/*
 * Builds the weld as a Bullet fixed constraint; the joint frames already describe the pose, so
 * they pass through unchanged.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(
    btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
    const btTransform& connectedFrame) const {
    return std::make_unique<btFixedConstraint>(own, connected, ownFrame, connectedFrame);
}

}  // namespace engine
