#pragma once
// A scene object: a name, its own active flag, a physics layer, a transform, components and
// children (which it owns, in sibling order).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    /// Creates a root object at the end of scene's roots. Prefer SceneRuntime::CreateGameObject.
    static GameObject& Create(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const { return _parent; }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Switches the object; enable/disable callbacks run down the hierarchy at once.
    void SetActive(bool active);

    /// Adds a component built from args and runs its life cycle if the object is live.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// Adds an already built component (a copy, a component read from a file).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// This object's or a descendant's first component of the kind, depth first, in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) {
                out.push_back(t);
            }
            return true;
        });
        return out;
    }
    /// This object's or an ancestor's first component of the kind.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& Child(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    /// Path of names from the scene root, "Root/Arm/Hand", for messages.
    std::string Path() const;

    /// Walks this object and its descendants depth first in sibling order while fn returns true;
    /// inactive subtrees are skipped unless includeInactive.
    template <typename Fn>
    bool VisitHierarchy(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !_activeInHierarchy) {
            return true;
        }
        if (!fn(*this)) {
            return false;
        }
        for (const auto& child : _children) {
            if (!child->VisitHierarchy(includeInactive, fn)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneRuntime;

    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    std::unique_ptr<GameObject> Detach();
    void MoveToScene(Scene& scene);

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _lifeOn = false;  // the component life cycle has been switched on for this object
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace engine
