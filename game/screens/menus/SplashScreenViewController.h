/*
 * Ties the splash view to a controller whose one hook reads Level from the player data and passes
 * it to the scene loading manager. No timer or input stands between the two steps. Both services
 * are references and must outlive the controller.
 */
#pragma once
// The splash hands over at once: at start-up it loads the player's saved level.

#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/screens/menus/SplashScreenView.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/UiController.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class SplashScreenViewController : public UiController<SplashScreenView>,
                                   public kit::di::IInitializable {
public:
    using Inject =
        kit::di::Deps<ICommonPlayerDataService<CommonPlayerData>&, ISceneLoadingManager&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    SplashScreenViewController(ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                               ISceneLoadingManager& sceneLoadingManager)
        : _commonPlayerData(commonPlayerData), _sceneLoadingManager(sceneLoadingManager) {}

    void Initialize() override {
        // Level is read here and not in the constructor, so a value changed before Initialize
        // still counts.
        _sceneLoadingManager.LoadScene(_commonPlayerData.GetData().Level);
    }

private:
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    ISceneLoadingManager& _sceneLoadingManager;
};

}  // namespace game
