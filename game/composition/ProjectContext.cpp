/*
 * Runs the life of the project scope: Start builds it, Scope hands it out and End disposes it. The
 * new container stays in a local variable until its own Start has returned, so _scope is set only
 * for a scope that came up completely. Start, Scope and End each test that pointer to know whether
 * a scope is running.
 */
#include "game/composition/ProjectContext.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Injection.h"
#include "engine/scene/SceneRuntime.h"
#include "game/screens/loading/SceneContext.h"
#include "game/services/AnalyticsClientsInstaller.h"

namespace game {

ProjectContext::ProjectContext(EngineServices services, AnalyticsSettings analytics)
    : _services(services), _analytics(std::move(analytics)) {}

ProjectContext::~ProjectContext() {
    End();
}

kit::di::Container& ProjectContext::Start() {
    if (_scope) {
        throw std::logic_error("[ProjectContext] The project scope is already running");
    }
    auto scope = std::make_unique<kit::di::Container>("project");
    engine::SceneRuntime& runtime = *_services.Runtime;
    engine::GameObject& object =
        runtime.Instantiate(_services.Assets->LoadPrefab(PrefabName), nullptr);
    runtime.DontDestroyOnLoad(object);
    _object = &object;
    try {
        // The engine objects go in first because later installers resolve them while installing;
        // ProjectPrefabsInstaller, for example, asks for the AssetDatabase at once.
        PlatformInstaller platform(_services);
        scope->Install(platform);
        AnalyticsClientsInstaller analytics(_analytics);
        scope->Install(analytics);
        for (kit::di::IInstaller* installer : SceneContext::InstallersOf(object)) {
            scope->Install(*installer);
        }
        // Injection waits until the installers have run, so a component of the prefab may depend
        // on a binding made by any of them, whatever their order.
        engine::InjectHierarchy(object, *scope);
        const engine::FrameClock* clock = _services.Clock;
        scope->SetFrameClock([clock] { return clock->FrameCount; });
        scope->Start();
    } catch (...) {
        // The scope ends before the copy is destroyed, because installer components on that copy
        // hold objects the scope has bound. With _scope still null, Start can be called again
        // after the rethrow.
        scope->Dispose();
        runtime.Destroy(object);
        _object = nullptr;
        throw;
    }
    _scope = std::move(scope);
    return *_scope;
}

kit::di::Container& ProjectContext::Scope() const {
    if (!_scope) {
        throw std::logic_error("[ProjectContext] The project scope has not started");
    }
    return *_scope;
}

void ProjectContext::End() {
    if (_scope) {
        // The pointer is cleared only after Dispose, so Scope() still answers while the scope's
        // objects are being ended.
        _scope->Dispose();
        _scope.reset();
    }
}

}  // namespace game
