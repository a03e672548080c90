#pragma once
// The game-over screen: shows the level that was lost (the player data is not moved on by a
// loss), reloads it on Restart, and takes back the fatal cut on UNDO LAST CUT (or Backspace,
// Ctrl+Z, the pad's Y): the figure hangs again as it did just before it. From the second loss
// on a level, HINT leads back onto the level's solution (an undo, or a restart with the hint on).

#include "engine/input/Input.h"
#include "game/gameplay/ILevelUndo.h"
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
                           public kit::di::IInitializable,
                           public kit::di::ITickable {
public:
    using Inject = kit::di::Deps<IAnalyticsService&, ICommonPlayerDataService<CommonPlayerData>&,
                                 ISceneLoadingManager&, kit::di::Optional<HintController>,
                                 kit::di::Optional<ILevelUndo>, kit::di::Optional<engine::Input>>;
    using Interfaces =
        kit::di::Interfaces<IUiController, kit::di::IInitializable, kit::di::ITickable>;

    static constexpr const char* LevelFailedEvent = "level_failed";

    GameOverController(IAnalyticsService& analyticsService,
                       ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                       ISceneLoadingManager& sceneLoadingManager, HintController* hint = nullptr,
                       ILevelUndo* undo = nullptr, engine::Input* input = nullptr)
        : _analyticsService(analyticsService),
          _commonPlayerData(commonPlayerData),
          _sceneLoadingManager(sceneLoadingManager),
          _hint(hint),
          _undo(undo),
          _input(input) {}

    /// Subscribes the restart and undo buttons.
    void Initialize() override;
    /// The undo keys press UNDO LAST CUT while the screen is shown.
    void Tick() override;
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
    void OnUndo();

    IAnalyticsService& _analyticsService;
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    ISceneLoadingManager& _sceneLoadingManager;
    HintController* _hint = nullptr;
    ILevelUndo* _undo = nullptr;
    engine::Input* _input = nullptr;
};

}  // namespace game
