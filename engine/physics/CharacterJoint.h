#pragma once
// A ball-and-socket joint with limits, for shoulders, hips, spine and neck: the own body twists
// about Axis within [LowTwistLimit, HighTwistLimit] and swings about SwingAxis within
// ±Swing1Limit and about the third axis (Axis × SwingAxis) within ±Swing2Limit, in degrees,
// measured from the pose the joint was built in. Positive angles turn the own body by the
// engine's rotation convention. The limits are Euler angles (twist, swing 2, swing 1), so
// Swing2Limit is held below 90.

#include <string_view>

#include "engine/physics/DerivedComponentT.h"
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public DerivedComponentT<CharacterJoint, Joint> {
public:
    static constexpr std::string_view TypeName = "CharacterJoint";
    static void Describe(TypeBuilder<CharacterJoint>& t) {
        DescribeJoint(t);
        t.Field("swingAxis", &CharacterJoint::_swingAxis);
        t.Field("lowTwistLimit", &CharacterJoint::_lowTwistLimit);
        t.Field("highTwistLimit", &CharacterJoint::_highTwistLimit);
        t.Field("swing1Limit", &CharacterJoint::_swing1Limit);
        t.Field("swing2Limit", &CharacterJoint::_swing2Limit);
    }

    Vector3 SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(Vector3 axis);
    float LowTwistLimit() const { return _lowTwistLimit; }
    float HighTwistLimit() const { return _highTwistLimit; }
    /// Degrees; low must not exceed high (throws otherwise).
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return _swing1Limit; }
    float Swing2Limit() const { return _swing2Limit; }
    /// Degrees, 0 to 180 (swing 2 acts up to 89).
    void SetSwingLimits(float swing1, float swing2);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(
        btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
        const btTransform& connectedFrame) const override;
    Vector3 SecondaryAxis() const override { return _swingAxis; }
    void Validate() const override;

private:
    Vector3 _swingAxis = Vector3::Up();
    float _lowTwistLimit = -20.0f;
    float _highTwistLimit = 70.0f;
    float _swing1Limit = 40.0f;
    float _swing2Limit = 40.0f;
};

}  // namespace engine
