#pragma once
// Welds the own body to the connected body (or to the world) in the pose they have when the
// joint first holds.

#include <string_view>

#include "engine/physics/DerivedComponentT.h"
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public DerivedComponentT<FixedJoint, Joint> {
public:
    static constexpr std::string_view TypeName = "FixedJoint";
    static void Describe(TypeBuilder<FixedJoint>& t) { DescribeJoint(t); }

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(
        btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
        const btTransform& connectedFrame) const override;
};

}  // namespace engine
