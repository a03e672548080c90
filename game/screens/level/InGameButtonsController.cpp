/*
 * Connects the HUD's buttons, the undo keys and the joystick signal to the level. Initialize makes
 * the subscriptions, OnShow refreshes what depends on the shown view, and Tick keeps the undo
 * display current and reads the keys. A click on UNDO and an undo key both end in OnUndoButton,
 * while the menu button opens the window and moves the game stage to Pause.
 */
#include "game/screens/level/InGameButtonsController.h"

#include "engine/scene/DisposeWithObject.h"
#include "game/gameplay/SignalJoystickUpdate.h"
#include "game/gameplay/UndoKeys.h"
#include "game/screens/level/InGameMenuWindow.h"
#include "game/screens/level/LevelScreens.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SignalExtensions.h"
#include "game/world/EcsExtensions.h"

namespace game {

void InGameButtonsController::Initialize() {
    CustomButton& menu = LevelScreens::Require(View->InGameMenuButton, InGameButtonsView::TypeName,
                                               "InGameMenuButton");
    // The handlers capture this, so each subscription is tied to the object it serves and the
    // controller must outlive those objects.
    engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(menu).Subscribe(
                      [this] { OnMenuButton(); }),
                  menu.GetGameObject());
    // A view may leave the UNDO button unbound; the undo keys still work then.
    if (CustomButton* undo = View->UndoButton.Get(); undo != nullptr) {
        engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(*undo).Subscribe(
                          [this] { OnUndoButton(); }),
                      undo->GetGameObject());
    }
    engine::AddTo(_signalBus.Subscribe<SignalJoystickUpdate>(
                      [this](const SignalJoystickUpdate& update) { View->UpdateJoystick(update); }),
                  View->GetGameObject());
}

void InGameButtonsController::OnShow() {
    View->SetLevelLabel(LevelScreens::LevelLabel(_commonPlayerData.GetData().Level));
    View->CacheJoystickRects();
}

void InGameButtonsController::Tick() {
    if (View == nullptr) {
        return;
    }
    const bool undoable = _undo != nullptr && _undo->UndoableStrokes() > 0;
    // Runs before the early return below, so the button also disappears once nothing is left to
    // take back.
    View->UpdateUndo(undoable, _undo != nullptr && _undo->UndoInProgress());
    if (!undoable || !View->IsShow() || _input == nullptr || !UndoKeyPressed(*_input)) {
        return;
    }
    // In the pause and after a loss the keys belong to the window on top.
    const kit::ecs::Entity stage = EcsExtensions::GetGameStage(_world);
    // The stage entity can be null, so that is tested before its component is read.
    if (!stage.IsNull() && stage.Get<GameStageComponent>().Value == EGameStage::Play) {
        OnUndoButton();
    }
}

void InGameButtonsController::OnUndoButton() {
    if (_undo != nullptr) {
        _undo->Undo(1);
    }
}

void InGameButtonsController::OnMenuButton() {
    SignalExtensions::OpenWindow<InGameMenuWindow>(_signalBus, EWindowLayer::Local);
    // Leaving Play also stops Tick from acting on the undo keys while the menu is open.
    EcsExtensions::SetStage(_world, EGameStage::Pause);
}

}  // namespace game
