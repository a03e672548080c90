#pragma once
// The level scope's interface ("GameUiPrefabInstaller" on "[GAME CONTEXT]"): the level canvas (a
// plain copy) and its camera, detached from it and registered as the level's UI camera
// (ECameraType::GameCamera), then every level screen's controller with its view, hidden: the
// pause menu, the focus overlay (no parent), the question pop-up, the touch pad, game over,
// level complete, the HUD buttons and the start prompt.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/composition/UiPrefabTools.h"
#include "game/screens/loading/IDataAssetInstaller.h"

namespace game {

class GameUiPrefabInstaller : public engine::ComponentT<GameUiPrefabInstaller>,
                              public IDataAssetInstaller {
public:
    static constexpr std::string_view TypeName = "GameUiPrefabInstaller";
    static void Describe(engine::TypeBuilder<GameUiPrefabInstaller>& t) {
        t.Field("canvas", &GameUiPrefabInstaller::_canvas)
            .Field("inGameMenu", &GameUiPrefabInstaller::_inGameMenu)
            .Field("focusView", &GameUiPrefabInstaller::_focusView)
            .Field("consentPopUpTarget", &GameUiPrefabInstaller::_consentPopUpTarget)
            .Field("touchpadView", &GameUiPrefabInstaller::_touchpadView)
            .Field("gameOverView", &GameUiPrefabInstaller::_gameOverView)
            .Field("levelCompleteView", &GameUiPrefabInstaller::_levelCompleteView)
            .Field("inGameMenuView", &GameUiPrefabInstaller::_inGameMenuView)
            .Field("hintView", &GameUiPrefabInstaller::_hintView)
            .Field("inGameButtonsView", &GameUiPrefabInstaller::_inGameButtonsView)
            .Field("startToPlayView", &GameUiPrefabInstaller::_startToPlayView);
    }

    void InstallBindings(kit::di::Container& container) override;

private:
    std::string _canvas = "GameCanvas";
    std::string _inGameMenu = "InGameMenuView";
    std::string _hintView = "HintView";
    std::string _focusView = "FocusView";
    std::string _consentPopUpTarget = "ConsentPopUpTarget";
    /// The settings pop-up's view; not in scene data.
    std::string _settingsView = "SettingsView";
    std::string _touchpadView = "TouchpadView";
    std::string _gameOverView = "GameOverView";
    std::string _levelCompleteView = "LevelCompleteView";
    /// Kept for the scene data's sake: the pause menu's view is inGameMenu.
    std::string _inGameMenuView;
    std::string _inGameButtonsView = "InGameButtonsView";
    std::string _startToPlayView = "StartToPlayView";
    UiTemplates _templates;
};

}  // namespace game
