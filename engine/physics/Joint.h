#pragma once
// The base of the ragdoll joints: ties the Rigidbody on the joint's object (its own body) to
// ConnectedBody (null: to a fixed point in the world) at Anchor, a point in the own object's
// local space, with Axis as the joint's main direction there. The pivot's place on the connected
// body is taken from the poses at the first step the joint is live, so a figure keeps the pose it
// was built in. The joint holds while it is enabled and its object is active.

#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
namespace detail {
struct JointRecord;
}

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    /// A new connected body takes the pivot's place on it afresh at the next step.
    void SetConnectedBody(Rigidbody* body);
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor);
    /// The joint's main direction in the own object's local space (need not be unit length).
    Vector3 Axis() const { return _axis; }
    void SetAxis(Vector3 axis);
    /// Whether the two joined bodies still collide with each other (off by default).
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// True while the joint holds its bodies in a physics world.
    bool IsActiveInWorld() const;

protected:
    Joint() = default;
    Joint(const Joint&) = default;

    template <typename D>
    static void DescribeJoint(TypeBuilder<D>& t) {
        t.Field("connectedBody", &Joint::_connectedBody);
        t.Field("anchor", &Joint::_anchor);
        t.Field("axis", &Joint::_axis);
        t.Field("enableCollision", &Joint::_enableCollision);
    }

    /// Builds the Bullet constraint. The frames sit at the pivot, in each body's
    /// centre-of-mass frame, with X along Axis and Z along SecondaryAxis (made perpendicular).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(
        btRigidBody& own, btRigidBody& connected, const btTransform& ownFrame,
        const btTransform& connectedFrame) const = 0;
    /// The joint frame's Z direction before it is made perpendicular to Axis.
    virtual Vector3 SecondaryAxis() const;
    /// Subclasses call this when a limit or axis changes: the constraint is rebuilt next step.
    void SettingsChanged();
    /// Throws std::invalid_argument for settings that files set out of range; runs when the
    /// joint goes live.
    virtual void Validate() const {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _axis = Vector3::Right();
    bool _enableCollision = false;
    detail::NotCopied<PhysicsWorld*> _world;
    detail::NotCopied<detail::JointRecord*> _record;
    // Where the pivot frame sits on the connected body (in its object's unscaled frame), or in
    // world space without one; taken once, when the joint first holds.
    detail::NotCopied<bool> _hasConnectedFrame;
    detail::NotCopied<Vector3> _connectedFramePosition;
    detail::NotCopied<Quaternion> _connectedFrameRotation;
};

}  // namespace engine
