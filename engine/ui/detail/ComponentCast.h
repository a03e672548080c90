#pragma once
// Component lookups for the UI's per-frame walks, on the scene layer's remembered casts.

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

using engine::ComponentCast;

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
