#pragma once
// Component lookups for the UI's per-frame walks. A dynamic_cast that fails compares type names
// here, and the walks ask every component of every UI object what it is on every frame; what a
// component type is never changes, so the answer is worked out once per component type (its
// ComponentType, which each component class owns) and remembered. Main thread only.

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine::detail {

/// c as a T, or null; like dynamic_cast<T*>, for T a UI base or interface.
template <typename T>
T* ComponentCast(Component* c) {
    // A game has a few dozen component types: a short list searched in order beats hashing.
    static std::vector<std::pair<const ComponentType*, bool>> isA;
    const ComponentType* type = &c->Type();
    auto it =
        std::find_if(isA.begin(), isA.end(), [type](const auto& e) { return e.first == type; });
    if (it == isA.end()) {
        isA.emplace_back(type, dynamic_cast<T*>(c) != nullptr);
        it = isA.end() - 1;
    }
    if (!it->second) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

/// The object's first component that is a T, or null; GetComponent<T> for the hot paths.
template <typename T>
T* FindComponent(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (T* t = ComponentCast<T>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine::detail
