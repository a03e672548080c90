#pragma once
// A spring between two points: Anchor on the joint's own body (the Rigidbody on the joint's
// object; without one, a fixed point that follows the object's transform) and ConnectedAnchor on
// the connected body (without one, a fixed point in world space). Both anchors are used exactly as
// set. While the distance d lies within [MinDistance, MaxDistance] the spring is slack; outside it
// pulls both ends towards each other with
//   Spring × (d − clamp(d, MinDistance, MaxDistance)) + Damper × (rate at which d grows)
// newtons. It acts only while the component is enabled and its object is active, so switching
// the object off cuts the spring and switching it on again restores it.

#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct SpringRecord;
}

class SpringJoint : public ComponentT<SpringJoint> {
public:
    static constexpr std::string_view TypeName = "SpringJoint";
    static void Describe(TypeBuilder<SpringJoint>& t) {
        t.Field("connectedBody", &SpringJoint::_connectedBody);
        t.Field("anchor", &SpringJoint::_anchor);
        t.Field("connectedAnchor", &SpringJoint::_connectedAnchor);
        t.Field("spring", &SpringJoint::_spring);
        t.Field("damper", &SpringJoint::_damper);
        t.Field("minDistance", &SpringJoint::_minDistance);
        t.Field("maxDistance", &SpringJoint::_maxDistance);
    }

    SpringJoint() = default;
    SpringJoint(const SpringJoint&) = default;
    ~SpringJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    /// Null attaches the far end to ConnectedAnchor in world space.
    void SetConnectedBody(Rigidbody* body);
    /// In the joint object's local space.
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor) { _anchor = anchor; }
    /// In the connected body's local space, or in world space without a connected body.
    Vector3 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector3 anchor) { _connectedAnchor = anchor; }
    /// Newtons per metre of stretch beyond the slack range; not negative.
    float Spring() const { return _spring; }
    void SetSpring(float spring);
    /// Newton-seconds per metre of stretching speed; not negative.
    float Damper() const { return _damper; }
    void SetDamper(float damper);
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);

    /// True when the last step found a simulated body to pull at one end at least.
    bool IsActiveInWorld() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _connectedAnchor;
    float _spring = 10.0f;
    float _damper = 0.2f;
    float _minDistance = 0.0f;
    float _maxDistance = 0.0f;
    detail::NotCopied<PhysicsWorld*> _world;
    detail::NotCopied<detail::SpringRecord*> _record;
};

}  // namespace engine
