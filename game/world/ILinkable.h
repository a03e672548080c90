#pragma once
// The view of an entity: the scene object that shows it and carries its physics, triggers and
// renderers. LinkComponent::View reaches it through a ViewRef, which reads as null once the
// view's scene object is gone.

#include <cstddef>
#include <cstdint>

#include "engine/scene/Object.h"
#include "kit/ecs/Entity.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class ILinkable {
public:
    virtual ~ILinkable() = default;

    /// Hash code of the view's transform.
    virtual std::int32_t Hash() const = 0;
    /// The view's transform (its position and rotation in the scene).
    virtual engine::Transform& Transform() const = 0;
    /// The instance identifier of the view's scene object.
    virtual std::int32_t ObjectInstanceId() const = 0;
    /// Tells the view which entity it shows.
    virtual void Link(kit::ecs::Entity entity) = 0;
    /// Removes the view's scene object from the scene.
    virtual void DestroyObject() = 0;
};

/// A weak reference to a view. Views that are scene objects are watched through the engine's
/// liveness token, so a destroyed view reads as null; any other ILinkable (a test double, say)
/// is held as a plain pointer that its owner keeps valid.
class ViewRef {
public:
    ViewRef() = default;
    ViewRef(std::nullptr_t) {}
    ViewRef(ILinkable* view)
        : _view(view),
          _object(dynamic_cast<engine::Object*>(view)),
          _watched(_object.Get() != nullptr) {}

    /// The view, or null when none was set or its scene object has been destroyed.
    ILinkable* Get() const {
        if (_watched && _object.Get() == nullptr) {
            return nullptr;
        }
        return _view;
    }
    ILinkable* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const ILinkable* other) const { return Get() == other; }

private:
    ILinkable* _view = nullptr;
    engine::Ref<engine::Object> _object;
    bool _watched = false;
};

}  // namespace game
