/*
 * Initializes all the UI participants before it requests the start window, and only then lets
 * touch presses and releases through.
 */
#include "game/screens/level/GameInitializer.h"

#include "game/screens/level/StartToPlayWindow.h"
#include "game/ui/SignalExtensions.h"

namespace game {

void GameInitializer::Initialize() {
    for (IUiInitializable* initializable : _uiInitializables) {
        initializable->Initialize();
    }
    SignalExtensions::OpenWindow<StartToPlayWindow>(_signalBus, EWindowLayer::Local);
    _touchpadViewController.SetActive(true);
}

}  // namespace game
