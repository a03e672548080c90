#pragma once
// Injection into scene objects: every component of a hierarchy whose type declares an
// `InjectMethod` gets its dependencies from a scope. The composition root calls this for scene
// files when their scope starts and, through SceneRuntime::SetInstantiateHook, for template copies.

#include "engine/scene/GameObject.h"
#include "kit/di/Container.h"

namespace engine {

/// Injects root and its descendants (inactive ones too); returns how many components it served.
inline int InjectHierarchy(GameObject& root, kit::di::Container& scope) {
    int injected = 0;
    root.VisitHierarchy(true, [&](const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (const auto& inject = component->Type().Inject) {
                inject(*component, scope);
                ++injected;
            }
        }
        return true;
    });
    return injected;
}

}  // namespace engine
