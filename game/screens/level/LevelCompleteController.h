#pragma once
// The level-complete screen: the moment it shows it grants the reward, moves the player on to
// the next level (after the last one, back to loopedLevel) and saves, before any press; its
// button then loads the level that is now current.

#include "game/screens/level/LevelCompleteView.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/services/IAnalyticsService.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "game/util/EScene.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/World.h"

namespace game {

class LevelCompleteController : public UiController<LevelCompleteView>,
                                public IDefaultSelectable,
                                public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<IAnalyticsService&, ICommonPlayerDataService<CommonPlayerData>&,
                                 ISceneLoadingManager&, kit::ecs::World&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    static constexpr const char* LevelCompleteEvent = "level_complete";
    static constexpr const char* LastLevelCompleteEvent = "last_level_complete";
    /// The last level; completing it loops back to loopedLevel.
    static constexpr EScene LastLevel = EScene::Level_15;

    LevelCompleteController(IAnalyticsService& analyticsService,
                            ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                            ISceneLoadingManager& sceneLoadingManager, kit::ecs::World& world)
        : _analyticsService(analyticsService),
          _commonPlayerData(commonPlayerData),
          _sceneLoadingManager(sceneLoadingManager),
          _world(world) {}

    /// Subscribes the next-level button.
    void Initialize() override;
    /// NEXT LEVEL: the screen's selection starts there.
    engine::Selectable* DefaultSelectable() const override { return View->NextLevel.Get(); }

    /// Where play continues after the last level.
    EScene loopedLevel = EScene::Level_6;

protected:
    void OnShow() override;

private:
    void OnNextLevel();

    IAnalyticsService& _analyticsService;
    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    ISceneLoadingManager& _sceneLoadingManager;
    kit::ecs::World& _world;
};

}  // namespace game
