#include "game/screens/level/GameOverController.h"

#include "engine/scene/DisposeWithObject.h"
#include "game/gameplay/UndoKeys.h"
#include "game/screens/level/LevelScreens.h"
#include "game/ui/CustomUIComponentExtensions.h"

namespace game {

void GameOverController::Initialize() {
    CustomButton& restart = LevelScreens::Require(View->Restart, GameOverView::TypeName, "Restart");
    engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(restart).Subscribe(
                      [this] { OnRestart(); }),
                  restart.GetGameObject());
    if (CustomButton* hint = View->Hint.Get(); hint != nullptr && _hint != nullptr) {
        engine::AddTo(
            CustomUIComponentExtensions::OnClickAsObservable(*hint).Subscribe([this] { OnHint(); }),
            hint->GetGameObject());
    }
    if (CustomButton* undo = View->UndoLastCut.Get(); undo != nullptr) {
        engine::AddTo(
            CustomUIComponentExtensions::OnClickAsObservable(*undo).Subscribe([this] { OnUndo(); }),
            undo->GetGameObject());
    }
}

void GameOverController::Tick() {
    CustomButton* undo = View != nullptr ? View->UndoLastCut.Get() : nullptr;
    if (undo != nullptr && View->IsShow() && undo->IsActive() && undo->Interactable() &&
        _input != nullptr && UndoKeyPressed(*_input)) {
        OnUndo();
    }
}

void GameOverController::OnShow() {
    View->Show(_commonPlayerData.GetData().Level);
    if (CustomButton* undo = View->UndoLastCut.Get(); undo != nullptr) {
        const bool undoable = _undo != nullptr && _undo->UndoableStrokes() > 0;
        undo->GetGameObject().SetActive(undoable);
        undo->SetInteractable(undoable);
    }
    _analyticsService.SendRequest(LevelFailedEvent);
    if (_hint != nullptr) {
        _hint->CountLoss();
    }
    if (CustomButton* hint = View->Hint.Get()) {
        hint->GetGameObject().SetActive(_hint != nullptr && _hint->OfferedAfterLoss());
    }
}

void GameOverController::OnHint() {
    if (!View->Restart->Interactable()) {
        return;
    }
    // An undo brings the figure back onto its ropes and play on, as UNDO LAST CUT does; any
    // other way back is a restart, with the hint on.
    if (_hint->Ask().Kind != EHintAdvice::Undo) {
        OnRestart();
    }
}

void GameOverController::OnUndo() {
    // The screen goes with the level it belongs to, which the undo builds again; a second press
    // before that is ignored.
    if (_undo != nullptr && _undo->Undo(1)) {
        View->UndoLastCut->SetInteractable(false);
        View->Restart->SetInteractable(false);
    }
}

void GameOverController::OnRestart() {
    // One scene change per level: a second press during the fade to black is ignored.
    View->Restart->SetInteractable(false);
    _sceneLoadingManager.ReloadScene();
}

}  // namespace game
