#pragma once
// Registration helpers of the window framework:
//
//     UiBindExtensions::BindUiView<PauseController, PauseView>(container, pauseTemplate,
//                                                              &canvas.GetTransform(), false);
//     UiBindExtensions::BindUiSignals(container, EWindowLayer::Local);
//
// A view template is a UI object (usually a prefab read from assets/views/) whose root carries
// the view component; it must stay alive until the scope has made its copy.

#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/UiMapperManager.h"
#include "game/ui/ViewFactory.h"
#include "game/ui/WindowState.h"
#include "kit/di/Container.h"
#include "kit/signals/SignalBus.h"

namespace game {

struct UiBindExtensions {
    /// Called with a fresh view copy before its active flag is set.
    using SpawnCallback = std::function<void(engine::GameObject& view)>;

    /// Registers TController and TView as single instances under their interfaces and own
    /// types; TView is a copy of viewTemplate placed under parent (null: the active scene's
    /// root), switched on if enable, else off. Both are made when first needed.
    template <typename TController, typename TView>
    static void BindUiView(kit::di::Container& container, const engine::GameObject& viewTemplate,
                           engine::Transform* parent, bool enable) {
        BindController<TController>(container);
        BindView<TView>(container, viewTemplate, parent, {}, enable);
    }

    /// As above, but both are made while the scope is built, and spawned is called with the
    /// view's object before its active flag is set.
    template <typename TController, typename TView>
    static void BindUiView(kit::di::Container& container, const engine::GameObject& viewTemplate,
                           engine::Transform* parent, SpawnCallback spawned, bool enable) {
        BindController<TController>(container).Eager();
        BindView<TView>(container, viewTemplate, parent, std::move(spawned), enable).Eager();
    }

    /// Declares the six window signals with layer as identifier; the three that report what
    /// the stack did may be fired with nobody listening.
    static void BindUiSignals(kit::di::Container& container, EWindowLayer layer);

    /// Registers TController as the layer's window stack (eager, start-up order -1000), a
    /// WindowState for it, and the layer's element mapper (UiMapperManager).
    template <typename TController>
    static void BindWindowsController(kit::di::Container& container, EWindowLayer layer) {
        container.BindInterfacesTo<TController>()
            .AsSingle()
            .Eager()
            .WithArguments(layer)
            .WithStartupOrder(-1000);
        // One state, seen by everybody through IWindowState and written only by TController.
        auto state = std::make_unique<WindowState>();
        WindowState& shared = *state;
        container.BindInterfaces<WindowState>().FromInstance(std::move(state));
        container.Bind<WindowState>().FromInstance(shared).WhenInjectedInto<TController>();
        container.BindInterfacesAndSelfTo<UiMapperManager>().AsSingle().Eager().WithArguments(
            layer);
    }

private:
    template <typename TController>
    static kit::di::Binder BindController(kit::di::Container& container) {
        return container.BindInterfacesAndSelfTo<TController>().AsSingle();
    }

    template <typename TView>
    static kit::di::Binder BindView(kit::di::Container& container,
                                    const engine::GameObject& viewTemplate,
                                    engine::Transform* parent, SpawnCallback spawned, bool enable) {
        const engine::GameObject* source = &viewTemplate;
        return container.BindInterfacesAndSelf<TView>()
            .FromFactory([source, parent, spawned = std::move(spawned),
                          enable](kit::di::Container& scope) -> TView* {
                return &ViewFactory::InstantiateFor<TView>(
                    *source, scope, parent, [&spawned, enable](engine::GameObject& copy) {
                        if (spawned) {
                            spawned(copy);
                        }
                        copy.SetActive(enable);
                    });
            })
            .AsSingle();
    }
};

}  // namespace game
