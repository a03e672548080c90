/*
 * Copies a view template under a temporary holder, then injects and prepares the copy before
 * moving it to its final parent and destroying the holder. Control runs straight through; a
 * failure in the first three steps destroys the holder and rethrows to the caller.
 */
#include "game/ui/ViewFactory.h"

#include <stdexcept>

#include "engine/scene/Injection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace game {

engine::GameObject& ViewFactory::Instantiate(const engine::GameObject& viewTemplate,
                                             kit::di::Container& scope, engine::Transform* parent,
                                             const Prepare& prepare) {
    engine::SceneRuntime& runtime = viewTemplate.GetScene().Runtime();
    engine::GameObject& holder =
        engine::GameObject::Create(runtime.TemplateScene(), "[ViewFactory]");
    engine::GameObject* copy = nullptr;
    try {
        copy = &runtime.Instantiate(viewTemplate, &holder.GetTransform());
        engine::InjectHierarchy(*copy, scope);
        if (prepare) {
            prepare(*copy);
        }
    } catch (...) {
        // The copy still hangs under the holder here, so the holder is the one object to clean up.
        runtime.DestroyImmediate(holder);
        throw;
    }
    if (parent != nullptr) {
        copy->GetTransform().SetParent(parent, false);
    } else {
        engine::Scene* active = runtime.ActiveScene();
        // Detaching is needed even without a parent: a copy left under the holder would be
        // destroyed with it below.
        copy->GetTransform().SetParent(nullptr, false);
        runtime.MoveToScene(*copy, active != nullptr ? *active : runtime.PersistentScene());
    }
    runtime.DestroyImmediate(holder);
    return *copy;
}

void ViewFactory::ThrowMissingComponent(const engine::GameObject& viewTemplate,
                                        const std::string& type) {
    throw std::invalid_argument("[ViewFactory] The view template \"" + viewTemplate.Path() +
                                "\" has no " + type +
                                " on its root object; add the view component to the template's "
                                "root");
}

}  // namespace game
