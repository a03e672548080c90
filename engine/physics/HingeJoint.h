#pragma once
// A hinge for elbows and knees: the own body turns only about Axis, within [Limits.Min,
// Limits.Max] degrees when UseLimits is on. Positive angles turn the own body about Axis by the
// engine's rotation convention, measured from the pose the joint was built in.

#include <string_view>

#include "engine/physics/DerivedComponentT.h"
#include "engine/physics/Joint.h"

namespace engine {

/// An angle range in degrees (files: {"min": -10, "max": 120}).
struct JointLimits {
    float Min = 0.0f;
    float Max = 0.0f;

    static void Describe(RecordBuilder<JointLimits>& r) {
        r.Field("min", &JointLimits::Min).Field("max", &JointLimits::Max);
    }
};

class HingeJoint : public DerivedComponentT<HingeJoint, Joint> {
public:
    static constexpr std::string_view TypeName = "HingeJoint";
    static void Describe(TypeBuilder<HingeJoint>& t) {
        DescribeJoint(t);
        t.Field("useLimits", &HingeJoint::_useLimits);
        t.Field("limits", &HingeJoint::_limits);
    }

    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool useLimits);
    JointLimits Limits() const { return _limits; }
    /// Degrees within [-180, 180], Min not above Max (throws otherwise).
    void SetLimits(JointLimits limits);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(
        btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
        const btTransform& connectedFrame) const override;
    void Validate() const override;

private:
    bool _useLimits = false;
    JointLimits _limits;
};

}  // namespace engine
