#pragma once
// The game-over screen: shows the level that was lost (the player data is not moved on by a
// loss) and reloads it on Restart. From the second loss on a level, HINT leads back onto the
// level's solution (an undo, or a restart with the hint on).

#include "game/screens/level/GameOverView.h"
#include "game/screens/level/HintController.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/services/IAnalyticsService.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class GameOverController : public UiController<GameOverView>,
                           public IDefaultSelectable,
                           public IWindowKeys,
                           public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<IAnalyticsService&, ICommonPlayerDataService<CommonPlayerData>&,
                                 ISceneLoadingManager&, kit::di::Optional<HintController>>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    static constexpr const char* LevelFailedEvent = "level_failed";

    GameOverController(IAnalyticsService& analyticsService,
                       ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                       ISceneLoadingManager& sceneLoadingManager, HintController* hint = nullptr)
        : _analyticsService(analyticsService),
          _commonPlayerData(commonPlayerData),
          _sceneLoadingManager(sceneLoadingManager),
          _hint(hint) {}

    /// Subscribes the restart button.
    void Initialize() override;
    /// Restart: the screen's selection starts there.
    engine::Selectable* DefaultSelectable() const override { return View->Restart.Get(); }
    /// R restarts, the same way as the Restart button (and once, like it).
    bool OnWindowKey(engine::EKey key) override {
        CustomButton* restart = View->Restart.Get();
        if (key != engine::EKey::R || restart == nullptr || !restart->Interactable()) {
            return false;
        }
        OnRestart();
        return true;
    }

protected:
    void OnShow() override;

private:
    void OnRestart();
    void OnHint();

    IAnalyticsService& _analyticsService;
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    ISceneLoadingManager& _sceneLoadingManager;
    HintController* _hint;
};

}  // namespace game
