/*
 * Finds a scene scope object by name among the loaded scenes and runs it under the parent scope,
 * all within Do. The search is made when the step starts and not when it is built, because an
 * earlier step of the chain loads the scene that holds the object.
 */
#include "game/screens/loading/RunContextProcess.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/screens/loading/SceneContext.h"

namespace game {

namespace {

SceneContext* FindContext(const engine::SceneManager& sceneManager, const std::string& name) {
    for (const engine::Scene* scene : sceneManager.LoadedScenes()) {
        for (const engine::GameObject* root : scene->GetRootGameObjects()) {
            for (SceneContext* context : root->GetComponentsInChildren<SceneContext>(false)) {
                // A disabled context is passed over even when its name matches, so the search can
                // still reach an active one further on.
                if (context->IsActiveAndEnabled() && context->GetGameObject().Name() == name) {
                    return context;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

RunContextProcess::RunContextProcess(engine::SceneManager& sceneManager, kit::di::Container& parent,
                                     std::string contextName)
    : _sceneManager(sceneManager), _parent(parent), _contextName(std::move(contextName)) {}

void RunContextProcess::Do(std::function<void()> complete) {
    SceneContext* context = FindContext(_sceneManager, _contextName);
    if (context == nullptr) {
        throw std::runtime_error("[RunContextProcess] Cannot find context with name: " +
                                 _contextName);
    }
    // If Run throws, complete is not called and the error goes to whoever started this step.
    context->Run(_parent);
    complete();
}

}  // namespace game
