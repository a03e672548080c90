#pragma once
// The pause menu: Continue gives the HUD back and resumes play, Restart leaves the attempt and
// reloads the level.

#include "game/screens/level/InGameMenuView.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/ui/UiController.h"
#include "game/world/PauseService.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"

namespace game {

class InGameMenuController : public UiController<InGameMenuView>, public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<ISceneLoadingManager&, kit::ecs::World&, kit::signals::SignalBus&,
                                 IPauseService&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    InGameMenuController(ISceneLoadingManager& sceneLoadingManager, kit::ecs::World& world,
                         kit::signals::SignalBus& signalBus, IPauseService& pauseService)
        : _sceneLoadingManager(sceneLoadingManager),
          _world(world),
          _signalBus(signalBus),
          _pauseService(pauseService) {}

    /// Subscribes Continue and Restart.
    void Initialize() override;

protected:
    void OnShow() override;

private:
    void OnContinue();
    void OnRestart();

    ISceneLoadingManager& _sceneLoadingManager;
    kit::ecs::World& _world;
    kit::signals::SignalBus& _signalBus;
    IPauseService& _pauseService;
};

}  // namespace game
