#pragma once
// The pause menu: Continue gives the HUD back and resumes play, Restart leaves the attempt and
// reloads the level, HINT (where the level has one) does what the hint advises and plays on.

#include "game/screens/level/HintController.h"
#include "game/screens/level/InGameMenuView.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "game/world/PauseService.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"

namespace game {

class InGameMenuController : public UiController<InGameMenuView>,
                             public IDefaultSelectable,
                             public IWindowKeys,
                             public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<ISceneLoadingManager&, kit::ecs::World&, kit::signals::SignalBus&,
                                 IPauseService&, kit::di::Optional<HintController>>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    InGameMenuController(ISceneLoadingManager& sceneLoadingManager, kit::ecs::World& world,
                         kit::signals::SignalBus& signalBus, IPauseService& pauseService,
                         HintController* hint = nullptr)
        : _sceneLoadingManager(sceneLoadingManager),
          _world(world),
          _signalBus(signalBus),
          _pauseService(pauseService),
          _hint(hint) {}

    /// Subscribes Continue and Restart.
    void Initialize() override;
    /// Continue: the menu's selection starts there.
    engine::Selectable* DefaultSelectable() const override { return View->Continue.Get(); }
    /// Escape and P continue, R restarts.
    bool OnWindowKey(engine::EKey key) override;
    /// R restarts during play too, the same way as the Restart button.
    bool OnShortcutKey(engine::EKey key) override;

protected:
    // Pauses on each show rather than once in Initialize, so reopening the menu pauses again.
    void OnShow() override;

private:
    void OnContinue();
    void OnRestart();
    void OnHint();
    bool RestartByKey();

    ISceneLoadingManager& _sceneLoadingManager;
    kit::ecs::World& _world;
    kit::signals::SignalBus& _signalBus;
    IPauseService& _pauseService;
    HintController* _hint;
};

}  // namespace game
