#pragma once
// The live set of scenes and the per-frame work on their objects: starting and updating
// components, deferred destruction at the end of the frame, finding components in scene order,
// and copying templates.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneRuntime {
public:
    /// Called for every component of a fresh template copy, before any life-cycle callback:
    /// the place where the container injects dependencies.
    using InstantiateHook = std::function<void(GameObject& root)>;

    SceneRuntime();
    ~SceneRuntime();
    SceneRuntime(const SceneRuntime&) = delete;
    SceneRuntime& operator=(const SceneRuntime&) = delete;

    /// Adds an empty live scene at the end of the loaded scenes.
    Scene& CreateScene(std::string name);
    /// Destroys every object of the scene at once (with callbacks) and forgets the scene.
    void UnloadSceneImmediate(Scene& scene);
    /// Loaded live scenes in load order (the persistent scene is not among them).
    std::vector<Scene*> Scenes() const;
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }
    /// The scene of objects that outlive scene changes.
    Scene& PersistentScene() { return *_persistent; }
    /// Where templates read from files live: not live, so no callbacks ever run there.
    Scene& TemplateScene() { return *_templates; }

    /// A new root object in the active scene (or the persistent scene when none is loaded).
    GameObject& CreateGameObject(std::string name);
    GameObject& CreateGameObject(std::string name, Transform* parent);

    /// Destroys the object, its components and children at the end of the frame.
    void Destroy(GameObject& object);
    /// Removes the component at the end of the frame. A transform cannot be removed.
    void Destroy(Component& component);
    /// Destroys at once; for tools and tests.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Moves a root object to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);
    /// Moves a root object and its hierarchy to the end of scene's roots; the life cycle switches
    /// on or off to match the destination (scene files build in the template scene, then move).
    void MoveToScene(GameObject& root, Scene& scene);

    /// A deep copy of original, with references inside the copy re-pointed to the copy. Placed
    /// under parent (or at the active scene's root) at the world position and rotation given,
    /// or at the original's local placement when none is given. The instantiate hook runs only
    /// for copies that land in a live scene.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt);
    void SetInstantiateHook(InstantiateHook hook) { _instantiateHook = std::move(hook); }

    /// Components of a kind in the loaded scenes, in scene order (scenes in load order, objects
    /// depth first in sibling order, components in object order).
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : Scenes()) {
            for (const auto& root : scene->_roots) {
                root->VisitHierarchy(includeInactive, [&](const GameObject& o) {
                    for (T* t : o.GetComponents<T>()) {
                        out.push_back(t);
                    }
                    return true;
                });
            }
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// Engine services that components reach from their objects (the physics world, the
    /// renderer, input): GetGameObject().GetScene().Runtime().GetService<PhysicsWorld>().
    /// The runtime does not own them; whoever sets one keeps it alive while the runtime lives.
    template <typename T>
    void SetService(T* service) {
        // Read-only services (the frame clock) are set and got as const T.
        _services[std::type_index(typeid(T))] = const_cast<std::remove_const_t<T>*>(service);
    }
    /// The service of that type, or null when none is set.
    template <typename T>
    T* GetService() const {
        const auto it = _services.find(std::type_index(typeid(T)));
        return it != _services.end() ? static_cast<T*>(it->second) : nullptr;
    }

    /// Per-frame work: Start for components enabled since the last frame, then Update.
    void Update();
    /// End of the frame: carries out the destructions asked for during the frame.
    void FlushDestroyed();
    /// Live objects in every scene (templates included); for leak checks.
    std::size_t LiveObjectCount() const;

private:
    friend class GameObject;
    friend class Component;

    // Life cycle, called by GameObject and Component.
    void OnBecameLive(Component& c);
    void OnBecameDead(Component& c);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void RunDestroyCallbacks(GameObject& object);
    void RemoveComponentNow(Component& component);

    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _templates;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Component*> _updatables;
    bool _updatablesDirty = false;
    int _updating = 0;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    InstantiateHook _instantiateHook;
    std::unordered_map<std::type_index, void*> _services;
};

}  // namespace engine
