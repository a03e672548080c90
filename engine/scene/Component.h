#pragma once
// The base of everything attached to a scene object. Life cycle, as the game expects it:
// Awake once when the object first becomes active in a live scene; OnEnable/OnDisable as the
// component and its object switch on and off; Start once before its first Update; Update every
// frame for components that asked for it; OnDestroy when destroyed (after OnDisable).

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class ReferenceVisitor;
struct ComponentType;

class Component : public Object {
public:
    Component() = default;
    /// Copies the settings, not the attachment: the copy belongs to no object yet.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    bool HasGameObject() const { return _gameObject != nullptr; }

    bool IsEnabled() const { return _enabled; }
    /// Switches the component on or off; OnEnable/OnDisable run when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const { return _live; }

    /// The registered type (name, fields) of this component.
    virtual const ComponentType& Type() const = 0;
    /// A copy of this component's settings, for template copies.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Hands every reference field to the visitor, so that template copies re-point references
    /// into the copy. The default walks the fields registered with the type.
    virtual void VisitReferences(ReferenceVisitor& visitor);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Components that want Update call this once, usually in their constructor.
    void SetWantsUpdate(bool wants) { _wantsUpdate = wants; }

private:
    friend class GameObject;
    friend class SceneRuntime;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _wantsUpdate = false;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and no OnDisable since
};

/// CRTP base that supplies Type() and Clone() for a concrete component:
///   class RopeView : public ComponentT<RopeView> { ... };
template <typename Derived>
class ComponentT : public Component {
public:
    const ComponentType& Type() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// Type() of ComponentT is defined with the field machinery; every component needs it.
#include "engine/scene/ComponentType.h"
