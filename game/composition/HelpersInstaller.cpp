#include "game/composition/HelpersInstaller.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneRuntime.h"
#include "game/composition/DebugLinesManager.h"
#include "game/composition/DebugLinesRenderer.h"
#include "game/composition/DebugTextManager.h"
#include "game/composition/DebugTextRenderer.h"
#include "kit/di/Hooks.h"

namespace game {

namespace {

// Takes the renderers' objects down when the scope ends. The scope does not own scene
// components (a scene unload may destroy them first), so it holds them weakly: a renderer
// already gone is skipped. Its Dispose runs before the scope destroys the managers, and the
// renderers are detached then, because the objects themselves go only at the end of the frame.
class HelperObjects : public kit::di::IDisposable {
public:
    DebugLinesRenderer& Keep(engine::SceneRuntime& runtime, DebugLinesRenderer& renderer) {
        _runtime = &runtime;
        _lines = &renderer;
        return renderer;
    }
    DebugTextRenderer& Keep(engine::SceneRuntime& runtime, DebugTextRenderer& renderer) {
        _runtime = &runtime;
        _text = &renderer;
        return renderer;
    }

    void Dispose() override {
        if (DebugLinesRenderer* lines = _lines.Get()) {
            lines->Detach();
            _runtime->Destroy(lines->GetGameObject());
        }
        if (DebugTextRenderer* text = _text.Get()) {
            text->Detach();
            _runtime->Destroy(text->GetGameObject());
        }
    }

private:
    engine::SceneRuntime* _runtime = nullptr;
    engine::Ref<DebugLinesRenderer> _lines;
    engine::Ref<DebugTextRenderer> _text;
};

// A scene scope's helpers go with its scene; the project scope outlives every scene, so its
// helpers must survive the scene changes too.
void KeepForTheScope(engine::SceneRuntime& runtime, const kit::di::Container& scope,
                     engine::GameObject& object) {
    if (scope.Parent() == nullptr) {
        runtime.DontDestroyOnLoad(object);
    }
}

}  // namespace

void HelpersInstaller::InstallBindings(kit::di::Container& container) {
    container.Bind<DebugLinesManager>().AsSingle();
    container.Bind<DebugTextManager>().AsSingle();

    auto owned = std::make_unique<HelperObjects>();
    HelperObjects& objects = *owned;
    container.Bind<kit::di::IDisposable>().FromInstance(std::move(owned));
    // Eager, so that the objects land in the scene that is active when the scope starts, not in
    // whichever one is active when somebody first asks.
    container.Bind<DebugLinesRenderer>()
        .FromFactory([&objects](kit::di::Container& scope) {
            auto& runtime = scope.Resolve<engine::SceneRuntime>();
            DebugLinesRenderer& renderer =
                DebugLinesRenderer::Create(runtime, scope.Resolve<DebugLinesManager>());
            KeepForTheScope(runtime, scope, renderer.GetGameObject());
            return &objects.Keep(runtime, renderer);
        })
        .AsSingle()
        .Eager();
    container.Bind<DebugTextRenderer>()
        .FromFactory([&objects](kit::di::Container& scope) {
            auto& runtime = scope.Resolve<engine::SceneRuntime>();
            DebugTextRenderer& renderer =
                DebugTextRenderer::Create(runtime, scope.Resolve<DebugTextManager>());
            KeepForTheScope(runtime, scope, renderer.GetGameObject());
            return &objects.Keep(runtime, renderer);
        })
        .AsSingle()
        .Eager();
}

}  // namespace game
