/*
 * Builds, starts and ends the dependency scope of one scene. Run fills a child container held in a
 * local variable and stores it in _scope only after it has started, so a non-null _scope means a
 * scope that came up completely. End and OnDestroy take it down again, and Scope gives access in
 * between.
 */
#include "game/screens/loading/SceneContext.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorkTimer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Injection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "game/screens/loading/IDataAssetInstaller.h"

namespace game {

// Only the base part is copied. The container has a single owner, so _scope keeps its null default
// here.
SceneContext::SceneContext(const SceneContext& other) : engine::ComponentT<SceneContext>(other) {}

SceneContext::~SceneContext() = default;

kit::di::Container& SceneContext::Run(kit::di::Container& parent) {
    if (_scope != nullptr) {
        throw std::logic_error("[SceneContext] The scope of " + GetGameObject().Path() +
                               " is already running; End() it before running it again");
    }
    const engine::Scene& scene = GetGameObject().GetScene();
    const engine::ScopedWorkTimer timer(scene.Runtime().GetService<engine::IWorkLog>(),
                                        "scope-start", scene.Name());
    std::unique_ptr<kit::di::Container> scope = parent.CreateChild(GetGameObject().Name());
    try {
        // The order matters: injection draws on the bindings that the installers add, and the
        // scope starts only when the scene's objects have received theirs.
        for (kit::di::IInstaller* installer : InstallersOf(GetGameObject())) {
            scope->Install(*installer);
        }
        InjectScene(*scope);
        scope->Start();
    } catch (...) {
        // The build error is the one worth reporting; a teardown error on top is only logged.
        try {
            scope->Dispose();
        } catch (const std::exception& e) {
            engine::Log::Error("[SceneContext] Ending the half-built scope of " +
                               GetGameObject().Path() + " failed: " + e.what());
        }
        throw;
    }
    // Up to this line IsRunning() is false and Scope() throws, so installers and start-up hooks
    // cannot reach the new scope through this component.
    _scope = std::move(scope);
    return *_scope;
}

kit::di::Container& SceneContext::Scope() const {
    if (_scope == nullptr) {
        throw std::logic_error("[SceneContext] The scope of " + GetGameObject().Path() +
                               " is not running; Run(parent) starts it");
    }
    return *_scope;
}

void SceneContext::End() {
    if (_scope == nullptr) {
        return;
    }
    // Moved out first, so _scope is already null while the teardown hooks run. A nested End() then
    // returns at once, and the component counts as not running even if Dispose throws.
    std::unique_ptr<kit::di::Container> scope = std::move(_scope);
    scope->Dispose();
}

void SceneContext::OnDestroy() {
    // Runs while the scene is being unloaded, where an exception would cut the unload short.
    try {
        End();
    } catch (const std::exception& e) {
        engine::Log::Error("[SceneContext] Ending the scope of " + GetGameObject().Path() +
                           " failed: " + e.what());
    }
}

std::vector<kit::di::IInstaller*> SceneContext::InstallersOf(const engine::GameObject& object) {
    const std::vector<kit::di::IInstaller*> all = object.GetComponents<kit::di::IInstaller>();
    std::vector<kit::di::IInstaller*> ordered;
    ordered.reserve(all.size());
    // Two passes over the same list keep the component order inside each group. For s1, d1, s2,
    // d2, where d marks the data-asset installers, the result is d1, d2, s1, s2.
    for (kit::di::IInstaller* installer : all) {
        if (dynamic_cast<IDataAssetInstaller*>(installer) != nullptr) {
            ordered.push_back(installer);
        }
    }
    for (kit::di::IInstaller* installer : all) {
        if (dynamic_cast<IDataAssetInstaller*>(installer) == nullptr) {
            ordered.push_back(installer);
        }
    }
    return ordered;
}

void SceneContext::InjectScene(kit::di::Container& scope) const {
    // Reaches the objects under the scene's roots at this moment; objects created afterwards are
    // not covered by this pass.
    for (engine::GameObject* root : GetGameObject().GetScene().GetRootGameObjects()) {
        engine::InjectHierarchy(*root, scope);
    }
}

}  // namespace game
