#pragma once
// The base of every collider: a shape that a body collides with, or a trigger volume that
// reports what enters it. A collider moves with the nearest simulated Rigidbody on its own object
// or above it; without one it is static. Switching the collider (SetEnabled) or its object off
// takes it out of the simulation until it is switched on again. The object's scale is read when
// the shape is built: when the collider goes live and when a shape setting changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/detail/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "kit/rx/Disposable.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
}

enum class EColliderShape { Box, Sphere, Capsule };

/// The axis a capsule runs along, in its object's frame (as written in files: 0, 1, 2).
enum class ECapsuleDirection : int { X = 0, Y = 1, Z = 2 };

/// A collider's geometry in its object's frame, before the object's scale: what the physics
/// shape is built from and what a renderer draws.
struct ColliderShape {
    EColliderShape Kind = EColliderShape::Box;
    Vector3 Center;
    /// Boxes: edge lengths.
    Vector3 Size = Vector3::One();
    /// Spheres and capsules.
    float Radius = 0.5f;
    /// Capsules: length from end to end, caps included.
    float Height = 2.0f;
    ECapsuleDirection Direction = ECapsuleDirection::Y;
};

class Collider : public Component {
public:
    using TriggerHandler = std::function<void(Collider& other)>;

    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    /// A trigger pushes nothing; it reports the colliders that enter it.
    void SetIsTrigger(bool isTrigger);
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    /// The simulated body this collider moves with, or null for a static collider (or one that
    /// is not in a physics world).
    Rigidbody* AttachedRigidbody() const;
    /// The geometry, for the physics shape and for drawing.
    virtual ColliderShape Shape() const = 0;

    /// Calls handler with every collider that enters this trigger, once per entry, from
    /// PhysicsWorld::DeliverEvents on the main thread after the step that found it. The link
    /// ends when the returned handle is disposed or destroyed, or with this collider.
    [[nodiscard]] kit::rx::Disposable OnTriggerEnter(TriggerHandler handler);
    std::size_t TriggerEnterSubscriberCount() const { return _subscribers.Value.size(); }

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    template <typename D>
    static void DescribeCollider(TypeBuilder<D>& t) {
        t.Field("isTrigger", &Collider::_isTrigger);
        t.Field("center", &Collider::_center);
    }

    void OnEnable() override;
    void OnDisable() override;
    /// Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();
    /// Throws std::invalid_argument for a negative or non-finite size given to a setter.
    void RequireSize(float value, const char* field) const;

private:
    friend class PhysicsWorld;

    struct Subscriber {
        std::uint64_t Id = 0;
        std::shared_ptr<TriggerHandler> Handler;
    };

    void RaiseTriggerEnter(Collider& other);
    void Unsubscribe(std::uint64_t id);

    bool _isTrigger = false;
    Vector3 _center;
    detail::NotCopied<PhysicsWorld*> _world;
    detail::NotCopied<detail::ColliderRecord*> _record;
    detail::NotCopied<std::vector<Subscriber>> _subscribers;
    detail::NotCopied<std::uint64_t> _lastSubscriberId;
};

}  // namespace engine
