/*
 * Builds scene objects and keeps three things in step: the tree of owned children, the effective
 * active flag and the component life cycle. Create appends a root to its scene, then
 * RefreshActiveInHierarchy works out the flag and tells the SceneRuntime when the life cycle
 * switches on or off. SetActive runs the same refresh, while Attach catches up a component that
 * joins a live object. Detach and MoveToScene change only ownership and the scene pointer, leaving
 * flags and life cycle as they were.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// The transform always takes slot 0 of _components; code that walks the other components can start
// at 1.
GameObject::GameObject(Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components, so that nothing outlives what it hangs from.
    _children.clear();
    // Removes from the back, so components go in reverse order of adding and the transform goes
    // last.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

GameObject& GameObject::Create(Scene& scene, std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
    GameObject& ref = *object;
    scene._roots.push_back(std::move(object));
    ref.RefreshActiveInHierarchy();
    return ref;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        throw std::invalid_argument("Cannot add a missing component to \"" + Path() + "\".");
    }
    if (component->_gameObject != nullptr) {
        throw std::logic_error("A component already on \"" + component->_gameObject->Path() +
                               "\" cannot be added to \"" + Path() + "\"; add a copy (Clone) instead.");
    }
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw std::logic_error("\"" + Path() + "\" already has its transform; an object has exactly one.");
    }
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (_lifeOn) {
        SceneRuntime& runtime = _scene->Runtime();
        if (!ref._awoken) {
            ref._awoken = true;
            ref.Awake();
        }
        // Awake runs foreign code that may disable the component, switch the object off or make
        // the component live already, so all three are read again here.
        if (ref._enabled && _lifeOn && !ref._live) {
            runtime.OnBecameLive(ref);
        }
    }
    return ref;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Uses the parent's stored flag, so a parent must be refreshed before its children; the
    // recursion below runs top down for that reason.
    _activeInHierarchy = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    const bool lifeOn = _activeInHierarchy && _scene->IsLive();
    if (lifeOn != _lifeOn) {
        _lifeOn = lifeOn;
        if (lifeOn) {
            _scene->Runtime().Activate(*this);
        } else {
            _scene->Runtime().Deactivate(*this);
        }
    }
    // Index loop: a callback above may have re-parented or added children.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshActiveInHierarchy();
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return _parent != nullptr ? _parent->_children : _scene->_roots;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = SiblingList();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const std::unique_ptr<GameObject>& o) { return o.get() == this; });
    if (it == siblings.end()) {
        throw std::logic_error("\"" + Path() + "\" is not among its parent's children.");
    }
    // The move leaves a null slot, which is erased next. The caller now owns the object, and
    // dropping the result destroys it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void GameObject::MoveToScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) {
        child->MoveToScene(scene);
    }
}

std::string GameObject::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + _name : _name;
}

}  // namespace engine
