#include "game/screens/menus/MainMenuViewController.h"

#include "engine/scene/DisposeWithObject.h"
#include "game/screens/menus/SettingsWindow.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SignalExtensions.h"

namespace game {

void MainMenuViewController::Initialize() {
    auto play = CustomUIComponentExtensions::OnClickAsObservable(*View->PlayGame);
    // The level is read at the press: a level finished since the menu opened counts.
    auto loadLevel = [this] {
        // One scene change per menu: the black screen that fades in takes only the pointer, so
        // Enter or the pad's A pressed again would start a second chain.
        View->PlayGame->SetInteractable(false);
        _sceneLoadingManager.LoadScene(_commonPlayerData.GetData().Level);
    };
    engine::AddTo(play.Subscribe(loadLevel), View->PlayGame->GetGameObject());
    // The application ends after this frame with exit code 0; no question is asked.
    auto exit = CustomUIComponentExtensions::OnClickAsObservable(*View->Exit);
    engine::AddTo(exit.Subscribe([this] { _quit.Quit(); }), View->Exit->GetGameObject());
    if (CustomButton* settings = View->Settings.Get()) {
        auto open = [this] {
            SignalExtensions::OpenWindow<SettingsWindow>(_signalBus, EWindowLayer::Local);
        };
        engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(*settings).Subscribe(open),
                      settings->GetGameObject());
    }
}

}  // namespace game
