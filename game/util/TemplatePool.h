#pragma once
// A pool of ready-made copies of a template component's object, so that busy moments reuse
// objects instead of copying the template. A copy is available while its object is switched off
// (its own active flag); taking a copy switches it on, releasing it switches it off.
//
// Every copy GetFirstAvailable hands out is switched on, the reused ones as much as a new one.
// Returning a reused copy still switched off was the rejected alternative: two calls in a row
// would hand out the same copy unless the caller remembered to switch it on in between.
//
// The pool holds weak handles: a copy destroyed by someone else (or asked to be) is skipped.

#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace game {

template <typename T>
requires std::derived_from<T, engine::Component>
class TemplatePool {
public:
    /// A lazy sequence of the switched-on copies (as T*), in creation order. Each copy is tested
    /// when the walk reaches it, so changes made during the walk are seen; copies made during
    /// the walk are reached too.
    class ActiveTemplates : public std::ranges::view_interface<ActiveTemplates> {
    public:
        class Iterator {
        public:
            using value_type = T*;
            using difference_type = std::ptrdiff_t;

            Iterator() = default;
            Iterator(const TemplatePool* pool, std::size_t index) : _pool(pool), _index(index) {
                SkipInactive();
            }
            T* operator*() const { return _pool->LiveCopy(_index); }
            Iterator& operator++() {
                ++_index;
                SkipInactive();
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(std::default_sentinel_t) const {
                return _pool == nullptr || _index >= _pool->_instantiatedTemplates.size();
            }

        private:
            void SkipInactive() {
                while (*this != std::default_sentinel) {
                    const T* copy = _pool->LiveCopy(_index);
                    if (copy != nullptr && copy->GetGameObject().ActiveSelf()) {
                        return;
                    }
                    ++_index;
                }
            }

            const TemplatePool* _pool = nullptr;
            std::size_t _index = 0;
        };

        ActiveTemplates() = default;
        explicit ActiveTemplates(const TemplatePool* pool) : _pool(pool) {}
        Iterator begin() const { return Iterator(_pool, 0); }
        std::default_sentinel_t end() const { return std::default_sentinel; }

    private:
        const TemplatePool* _pool = nullptr;
    };

    /// Switches the template's object off and makes capacity switched-off copies of it under
    /// parent (null: the active scene's root), each keeping the template's local placement.
    /// The template, the parent and the runtime must outlive the pool.
    TemplatePool(T& templateComponent, engine::Transform* parent, int capacity,
                 engine::SceneRuntime& runtime)
        : _runtime(&runtime),
          _template(&templateComponent),
          _componentIndex(ComponentIndexOf(templateComponent)),
          _parent(parent),
          _hasParent(parent != nullptr) {
        if (capacity < 0) {
            throw std::invalid_argument("TemplatePool: the capacity is " +
                                        std::to_string(capacity) + "; pass 0 or more copies");
        }
        templateComponent.GetGameObject().SetActive(false);
        _instantiatedTemplates.reserve(static_cast<std::size_t>(capacity));
        for (int i = 0; i < capacity; ++i) {
            MakeCopy().GetGameObject().SetActive(false);
        }
    }
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;
    TemplatePool(TemplatePool&&) = default;
    TemplatePool& operator=(TemplatePool&&) = default;

    /// The first switched-off copy in creation order, switched on; when every copy is taken, a
    /// new copy, switched on and kept by the pool.
    T& GetFirstAvailable() {
        for (std::size_t i = 0; i < _instantiatedTemplates.size(); ++i) {
            T* copy = LiveCopy(i);
            if (copy != nullptr && !copy->GetGameObject().ActiveSelf()) {
                copy->GetGameObject().SetActive(true);
                return *copy;
            }
        }
        T& copy = MakeCopy();
        copy.GetGameObject().SetActive(true);
        return copy;
    }

    /// Switches every copy off.
    void ReleaseAll() {
        for (std::size_t i = 0; i < _instantiatedTemplates.size(); ++i) {
            if (T* copy = LiveCopy(i)) {
                copy->GetGameObject().SetActive(false);
            }
        }
    }

    /// Switches copy off if it is one of this pool's copies; anything else is left alone.
    void Release(const T& copy) {
        for (std::size_t i = 0; i < _instantiatedTemplates.size(); ++i) {
            if (LiveCopy(i) == &copy) {
                copy.GetGameObject().SetActive(false);
                return;
            }
        }
    }

    /// Sets every copy's local scale to (1, 1, 1).
    void SetAllToScaleOne() {
        for (std::size_t i = 0; i < _instantiatedTemplates.size(); ++i) {
            if (T* copy = LiveCopy(i)) {
                copy->GetTransform().SetLocalScale(engine::Vector3::One());
            }
        }
    }

    /// The switched-on copies, tested lazily as the walk reaches each one.
    ActiveTemplates GetActiveTemplates() const { return ActiveTemplates(this); }

    /// Every copy made so far, in creation order; destroyed ones read as null.
    const std::vector<engine::Ref<T>>& InstantiatedTemplates() const {
        return _instantiatedTemplates;
    }

private:
    static std::size_t ComponentIndexOf(const T& component) {
        if (!component.HasGameObject()) {
            throw std::invalid_argument(
                "TemplatePool: the template component is attached to no object; pass a "
                "component of a scene or template object");
        }
        const auto& components = component.GetGameObject().Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i].get() == &component) {
                return i;
            }
        }
        throw std::logic_error(
            "TemplatePool: the template component is missing from its object \"" +
            component.GetGameObject().Path() + "\"");
    }

    // The copy at index, or null once it is destroyed or asked to be.
    T* LiveCopy(std::size_t index) const {
        T* copy = _instantiatedTemplates[index].Get();
        if (copy == nullptr || copy->IsDestroyRequested() ||
            copy->GetGameObject().IsDestroyRequested()) {
            return nullptr;
        }
        return copy;
    }

    T& MakeCopy() {
        const T* original = _template.Get();
        if (original == nullptr) {
            throw std::logic_error(
                "TemplatePool: the template was destroyed; keep it alive as long as its pool");
        }
        engine::Transform* parent = _parent.Get();
        if (_hasParent && parent == nullptr) {
            throw std::logic_error(
                "TemplatePool: the parent of the copies was destroyed; drop the pool with it");
        }
        engine::GameObject& object = _runtime->Instantiate(original->GetGameObject(), parent);
        // A copy keeps its original's component order, so the same index finds the same part.
        T* copy = dynamic_cast<T*>(object.Components()[_componentIndex].get());
        _instantiatedTemplates.emplace_back(copy);
        return *copy;
    }

    engine::SceneRuntime* _runtime;
    engine::Ref<T> _template;
    std::size_t _componentIndex;
    engine::Ref<engine::Transform> _parent;
    bool _hasParent;
    std::vector<engine::Ref<T>> _instantiatedTemplates;
};

}  // namespace game
