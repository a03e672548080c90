/*
 * Links the HUD to the rest of the level: a menu press opens the pause window and changes the ECS
 * stage, while joystick signals go straight through to the view.
 */
#include "game/screens/level/InGameButtonsController.h"

#include "engine/scene/DisposeWithObject.h"
#include "game/gameplay/SignalJoystickUpdate.h"
#include "game/screens/level/InGameMenuWindow.h"
#include "game/screens/level/LevelScreens.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SignalExtensions.h"
#include "game/world/EcsExtensions.h"

namespace game {

void InGameButtonsController::Initialize() {
    CustomButton& menu = LevelScreens::Require(View->InGameMenuButton, InGameButtonsView::TypeName,
                                               "InGameMenuButton");
    engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(menu).Subscribe(
                      [this] { OnMenuButton(); }),
                  menu.GetGameObject());
    // Tied to the view's object, since the handler reaches the images through View.
    engine::AddTo(_signalBus.Subscribe<SignalJoystickUpdate>(
                      [this](const SignalJoystickUpdate& update) { View->UpdateJoystick(update); }),
                  View->GetGameObject());
}

void InGameButtonsController::OnShow() {
    View->SetLevelLabel(LevelScreens::LevelLabel(_commonPlayerData.GetData().Level));
    // Has to run before updates can move the joystick images; until then they only switch on and
    // off.
    View->CacheJoystickRects();
}

void InGameButtonsController::OnMenuButton() {
    // Window and stage change as a pair: InGameMenuController::OnContinue undoes both, on the same
    // Local layer.
    SignalExtensions::OpenWindow<InGameMenuWindow>(_signalBus, EWindowLayer::Local);
    EcsExtensions::SetStage(_world, EGameStage::Pause);
}

}  // namespace game
