/*
 * Ties the main menu's buttons to scene loading, application quit and the settings window. The
 * controller receives its services by reference and keeps them, because the button handlers use
 * them long after construction, so they must outlive it. Initialize reads the buttons from the
 * view, which must therefore be in place before it runs.
 */
#pragma once
// The main menu: play loads the player's saved level (once, however often it is pressed), exit
// ends the application at once.

#include "engine/net/QuitRequest.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"

namespace game {

// MainMenuWindow takes DefaultSelectable from the controller right after adding it and
// dereferences the result, so PlayGame must be set by then.
class MainMenuViewController : public UiController<MainMenuView>,
                               public IDefaultSelectable,
                               public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<ICommonPlayerDataService<CommonPlayerData>&, ISceneLoadingManager&,
                                 engine::QuitRequest&, kit::signals::SignalBus&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    MainMenuViewController(ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                           ISceneLoadingManager& sceneLoadingManager, engine::QuitRequest& quit,
                           kit::signals::SignalBus& signalBus)
        : _commonPlayerData(commonPlayerData),
          _sceneLoadingManager(sceneLoadingManager),
          _quit(quit),
          _signalBus(signalBus) {}

    // PlayGame and Exit are dereferenced unchecked; a missing Settings button just gets no
    // subscription.
    void Initialize() override;
    /// The play button: the menu's selection starts there.
    engine::Selectable* DefaultSelectable() const override { return View->PlayGame.Get(); }

private:
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    ISceneLoadingManager& _sceneLoadingManager;
    engine::QuitRequest& _quit;
    kit::signals::SignalBus& _signalBus;
};

}  // namespace game
