/*
 * Builds, runs and tears down the objects of the scenes. An object's components wake when its life
 * switches on, wait in a start queue, and are then updated from a flat list of pointers until they
 * are disabled or destroyed. Destruction requests gather in two queues that FlushDestroyed
 * empties, so objects do not vanish in the middle of an update. Copies are assembled in the
 * non-live template scene and moved to their destination once they are complete. Callbacks may
 * add, disable or destroy things at nearly any point, which is why loops go by index and flags
 * change before the callback runs.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene/ComponentType.h"

namespace engine {

namespace {

constexpr int kMaxDestroyPasses = 16;  // OnDestroy may destroy more; stop runaway chains

// Turns a pointer into the source hierarchy into its counterpart in the copy. A pointer without an
// entry comes back unchanged, so references to things outside the copied hierarchy stay shared
// with the original.
class CopyMap : public ReferenceVisitor {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Map(Object* original) override {
        const auto it = map.find(original);
        return it != map.end() ? it->second : original;
    }
};

// Copies parent before children and notes each original and copy pair in copies. Component
// references still point at the originals afterwards: a component may refer to a later sibling
// that has no copy yet, so the caller re-points them once the whole tree exists.
GameObject& CopyHierarchy(const GameObject& source, Scene& into, Transform* parent, CopyMap& copies,
                          std::vector<Component*>& copiedComponents) {
    GameObject& copy = GameObject::Create(into, source.Name());
    copy.SetActive(source.ActiveSelf());
    copy.SetLayer(source.Layer());
    Transform& t = copy.GetTransform();
    const Transform& st = source.GetTransform();
    if (parent != nullptr) {
        t.SetParent(parent, false);
    }
    t.SetLocalPosition(st.LocalPosition());
    t.SetLocalRotation(st.LocalRotation());
    t.SetLocalScale(st.LocalScale());
    copies.map[&source] = &copy;
    copies.map[&st] = &t;
    // Slot 0 is the transform, which comes with the new object and had its values copied above;
    // cloning it too would give the copy a second one.
    for (std::size_t i = 1; i < source.Components().size(); ++i) {
        const Component& c = *source.Components()[i];
        Component& cc = copy.AddComponent(c.Clone());
        copies.map[&c] = &cc;
        copiedComponents.push_back(&cc);
    }
    for (int i = 0; i < source.ChildCount(); ++i) {
        CopyHierarchy(source.Child(i), into, &t, copies, copiedComponents);
    }
    return copy;
}

}  // namespace

SceneRuntime::SceneRuntime()
    : _persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", true)),
      _templates(std::make_unique<Scene>(*this, "Templates", false)) {}

// Empties the scenes while the queues and the update list still exist. Left to member destruction,
// those would go first, being declared after the scenes, and OnDestroy callbacks would work on
// dead containers.
SceneRuntime::~SceneRuntime() {
    while (!_scenes.empty()) {
        UnloadSceneImmediate(*_scenes.back());
    }
    for (Scene* s : {_persistent.get(), _templates.get()}) {
        while (!s->_roots.empty()) {
            DestroyImmediate(*s->_roots.back());
        }
    }
}

Scene& SceneRuntime::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), true));
    if (_active == nullptr) {
        _active = _scenes.back().get();
    }
    return *_scenes.back();
}

void SceneRuntime::UnloadSceneImmediate(Scene& scene) {
    const auto it = std::find_if(_scenes.begin(), _scenes.end(),
                                 [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (it == _scenes.end()) {
        throw std::logic_error("The scene \"" + scene.Name() + "\" is not loaded.");
    }
    // DestroyImmediate detaches the root, so the list shrinks each round. Reading the back afresh
    // also catches roots that an OnDestroy callback adds to this scene.
    while (!scene._roots.empty()) {
        DestroyImmediate(*scene._roots.back());
    }
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    // If the active scene goes, the oldest remaining one takes over: unloading active B from A, B,
    // C makes A active. With no scene left the pointer becomes null, and new root objects land in
    // the persistent scene.
    if (_active == owned.get()) {
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

std::vector<Scene*> SceneRuntime::Scenes() const {
    std::vector<Scene*> out;
    out.reserve(_scenes.size());
    for (const auto& s : _scenes) {
        out.push_back(s.get());
    }
    return out;
}

Scene* SceneRuntime::FindScene(std::string_view name) const {
    for (const auto& s : _scenes) {
        if (s->Name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

GameObject& SceneRuntime::CreateGameObject(std::string name) {
    return GameObject::Create(_active != nullptr ? *_active : *_persistent, std::move(name));
}

// With a parent, the object starts as a root of the parent's scene, not of the active one, and is
// then attached with its local placement kept.
GameObject& SceneRuntime::CreateGameObject(std::string name, Transform* parent) {
    GameObject& o = parent != nullptr ? GameObject::Create(parent->GetGameObject().GetScene(), std::move(name))
                                      : CreateGameObject(std::move(name));
    if (parent != nullptr) {
        o.GetTransform().SetParent(parent, false);
    }
    return o;
}

void SceneRuntime::Destroy(GameObject& object) {
    // The mark keeps an object from being queued twice, however often its destruction is asked for
    // in a frame.
    if (!object.IsDestroyRequested()) {
        object.MarkDestroyRequested();
        _destroyQueue.emplace_back(&object);
    }
}

void SceneRuntime::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        throw std::logic_error("The transform of \"" + component.GetGameObject().Path() +
                               "\" cannot be removed; destroy the object instead.");
    }
    if (!component.IsDestroyRequested()) {
        component.MarkDestroyRequested();
        _componentDestroyQueue.emplace_back(&component);
    }
}

void SceneRuntime::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() != nullptr) {
        throw std::logic_error("Only root objects can outlive their scene; \"" + object.Path() +
                               "\" has a parent.");
    }
    // An object that is already persistent keeps its place among the roots instead of moving to
    // the end.
    if (&object.GetScene() == _persistent.get()) {
        return;
    }
    std::unique_ptr<GameObject> owned = object.Detach();
    _persistent->_roots.push_back(std::move(owned));
    object.MoveToScene(*_persistent);
    object.RefreshActiveInHierarchy();
}

void SceneRuntime::MoveToScene(GameObject& root, Scene& scene) {
    if (root.Parent() != nullptr) {
        throw std::logic_error("Only root objects can move to another scene; \"" + root.Path() +
                               "\" has a parent.");
    }
    if (&root.GetScene() == &scene) {
        return;
    }
    // Ownership passes from the old list to the new one before the hierarchy's scene changes. The
    // refresh comes last because it compares the active state with the new scene and may run
    // callbacks.
    std::unique_ptr<GameObject> owned = root.Detach();
    scene._roots.push_back(std::move(owned));
    root.MoveToScene(scene);
    root.RefreshActiveInHierarchy();
}

// Switches the object's own components off first, then finishes the children, then runs its own
// OnDestroy. For parent P with child C the order is P OnDisable, C OnDisable, C OnDestroy, P
// OnDestroy. A component that was never awoken gets no OnDestroy, and clearing the flag before the
// call prevents a second one.
void SceneRuntime::RunDestroyCallbacks(GameObject& object) {
    if (object._lifeOn) {
        object._lifeOn = false;
        Deactivate(object);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        RunDestroyCallbacks(*object._children[i]);
    }
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._awoken) {
            c._awoken = false;
            c.OnDestroy();
        }
    }
}

// Callbacks run while the object is still attached, so they can reach its parent and scene.
// Marking it first makes a Destroy call on it from those callbacks do nothing. The reference is
// dangling on return.
void SceneRuntime::DestroyImmediate(GameObject& object) {
    object.MarkDestroyRequested();
    RunDestroyCallbacks(object);
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
}

// Runs OnDisable, then OnDestroy, and frees the component by erasing its owning pointer; the
// reference must not be used afterwards.
void SceneRuntime::RemoveComponentNow(Component& component) {
    if (component._live) {
        OnBecameDead(component);
    }
    if (component._awoken) {
        component._awoken = false;
        component.OnDestroy();
    }
    auto& list = component._gameObject->_components;
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void SceneRuntime::DestroyImmediate(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        throw std::logic_error("The transform of \"" + component.GetGameObject().Path() +
                               "\" cannot be removed; destroy the object instead.");
    }
    RemoveComponentNow(component);
}

void SceneRuntime::FlushDestroyed() {
    // A pass handles what was queued before it, and callbacks fill the emptied queues for the next
    // one. If object A's OnDestroy destroys object B, A goes in pass 0 and B in pass 1. Whatever
    // is left after 16 passes stays queued for the next call.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        if (_destroyQueue.empty() && _componentDestroyQueue.empty()) {
            return;
        }
        std::vector<Ref<Component>> components;
        components.swap(_componentDestroyQueue);
        for (const Ref<Component>& c : components) {
            if (Component* live = c.Get()) {
                RemoveComponentNow(*live);
            }
        }
        std::vector<Ref<GameObject>> objects;
        // Taken after the component loop, so an object that a removed component's OnDestroy asks
        // to destroy still goes in this pass. The null check below covers a queued child that went
        // with its parent.
        objects.swap(_destroyQueue);
        for (const Ref<GameObject>& o : objects) {
            if (GameObject* live = o.Get()) {
                DestroyImmediate(*live);
            }
        }
    }
}

// Awake runs once per component, even for a disabled one, and OnEnable follows before the next
// component's Awake. The loop tests _lifeOn again each round because a callback may switch the
// object off.
void SceneRuntime::Activate(GameObject& object) {
    // Index loop: Awake and OnEnable may add components.
    for (std::size_t i = 1; i < object._components.size() && object._lifeOn; ++i) {
        Component& c = *object._components[i];
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        // Checked after Awake, which may have disabled this component, enabled it already or
        // deactivated the object.
        if (c._enabled && !c._live && object._lifeOn) {
            OnBecameLive(c);
        }
    }
}

void SceneRuntime::Deactivate(GameObject& object) {
    for (std::size_t i = 1; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._live) {
            OnBecameDead(c);
        }
    }
}

void SceneRuntime::OnBecameLive(Component& c) {
    c._live = true;
    if (c._wantsUpdate) {
        _updatables.push_back(&c);
    }
    // Going off and on again before the first Update queues the component twice; the _started test
    // in Update keeps Start to a single call.
    if (!c._started) {
        _startQueue.emplace_back(&c);
    }
    c.OnEnable();
}

void SceneRuntime::OnBecameDead(Component& c) {
    c._live = false;
    if (c._wantsUpdate) {
        const auto it = std::find(_updatables.begin(), _updatables.end(), &c);
        // The slot is cleared, not erased, because Update may be walking the list. If A disables B
        // in [A, B, C], the list becomes [A, null, C] and C keeps index 2; erasing would make the
        // loop skip it.
        if (it != _updatables.end()) {
            *it = nullptr;
            _updatablesDirty = true;
        }
    }
    c.OnDisable();
}

void SceneRuntime::Update() {
    if (!_startQueue.empty()) {
        std::vector<Ref<Component>> starting;
        // Components enabled by a Start callback go into the emptied queue and start in the next
        // Update. One that is off right now is dropped here and queued again by OnBecameLive.
        starting.swap(_startQueue);
        for (const Ref<Component>& ref : starting) {
            Component* c = ref.Get();
            if (c != nullptr && c->_live && !c->_started) {
                c->_started = true;
                c->Start();
            }
        }
    }
    ++_updating;
    // The count is fixed up front, so components added during the loop wait for the next frame.
    // Access by index stays valid even if the list reallocates.
    const std::size_t count = _updatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _updatables[i];
        if (c != nullptr && c->_live && c->_started) {
            c->Update();
        }
    }
    // Only the outermost call compacts the list; a nested Update would otherwise shift slots under
    // the outer loop.
    if (--_updating == 0 && _updatablesDirty) {
        std::erase(_updatables, nullptr);
        _updatablesDirty = false;
    }
}

std::size_t SceneRuntime::LiveObjectCount() const {
    std::size_t n = 0;
    auto count = [&](const Scene& s) {
        for (const auto& r : s._roots) {
            r->VisitHierarchy(true, [&](const GameObject&) {
                ++n;
                return true;
            });
        }
    };
    count(*_persistent);
    count(*_templates);
    for (const auto& s : _scenes) {
        count(*s);
    }
    return n;
}

GameObject& SceneRuntime::Instantiate(const GameObject& original, Transform* parent,
                                      std::optional<Vector3> position, std::optional<Quaternion> rotation) {
    CopyMap copies;
    std::vector<Component*> copied;
    GameObject& copy = CopyHierarchy(original, *_templates, nullptr, copies, copied);
    // Runs after the whole hierarchy is copied, when the map holds a counterpart for each copied
    // object, transform and component.
    for (Component* c : copied) {
        c->VisitReferences(copies);
    }
    Scene& destination = parent != nullptr ? parent->GetGameObject().GetScene()
                                           : (_active != nullptr ? *_active : *_persistent);
    // Copies into the template scene are parts of files being read; their scene's scope injects
    // them when it starts, so the hook would inject too early.
    if (_instantiateHook && destination.IsLive()) {
        _instantiateHook(copy);
    }
    // Into its place; the life cycle switches on here if the destination is live and active.
    // Held inactive while it is placed, so Awake and OnEnable see the final placement.
    const bool active = copy._activeSelf;
    copy._activeSelf = false;
    std::unique_ptr<GameObject> owned = copy.Detach();
    destination._roots.push_back(std::move(owned));
    copy.MoveToScene(destination);
    if (parent != nullptr) {
        copy.GetTransform().SetParent(parent, false);
    }
    // World values are set after parenting because the setters convert them to local ones through
    // the current parent.
    if (position) {
        copy.GetTransform().SetPosition(*position);
    }
    if (rotation) {
        copy.GetTransform().SetRotation(*rotation);
    }
    copy._activeSelf = active;
    copy.RefreshActiveInHierarchy();
    return copy;
}

}  // namespace engine
