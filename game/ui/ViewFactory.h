#pragma once
// Copies of view templates made through a scope: the copy's components receive their
// dependencies before any of them wakes. The engine's instantiate hook belongs to the runtime,
// not to one scope, so the copy is made asleep under a holder in the template scene, injected,
// and only then placed where it belongs.

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "kit/di/Container.h"
#include "kit/di/TypeName.h"

namespace game {

struct ViewFactory {
    /// Called with the fresh copy while it is still asleep (injected, not yet placed).
    using Prepare = std::function<void(engine::GameObject& copy)>;

    /// A copy of viewTemplate, injected from scope, then placed under parent (null: the root of
    /// the active scene) with the template's local placement. prepare (may be empty) runs just
    /// before the copy is placed, so its active flag decides whether the copy wakes at once.
    static engine::GameObject& Instantiate(const engine::GameObject& viewTemplate,
                                           kit::di::Container& scope, engine::Transform* parent,
                                           const Prepare& prepare = {});

    /// As Instantiate, and the copy's root component T; throws when the template has none.
    template <typename T>
    static T& InstantiateFor(const engine::GameObject& viewTemplate, kit::di::Container& scope,
                             engine::Transform* parent, const Prepare& prepare = {}) {
        // Checked on the template, so that a wrong template leaves no stray copy behind.
        if (viewTemplate.GetComponent<T>() == nullptr) {
            ThrowMissingComponent(viewTemplate, kit::di::TypeName<T>());
        }
        return *Instantiate(viewTemplate, scope, parent, prepare).GetComponent<T>();
    }

private:
    [[noreturn]] static void ThrowMissingComponent(const engine::GameObject& viewTemplate,
                                                   const std::string& type);
};

}  // namespace game
