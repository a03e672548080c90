#include "game/screens/level/GameOverController.h"

#include "engine/scene/DisposeWithObject.h"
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
}

void GameOverController::OnShow() {
    View->Show(_commonPlayerData.GetData().Level);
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

void GameOverController::OnRestart() {
    // One scene change per level: a second press during the fade to black is ignored.
    View->Restart->SetInteractable(false);
    _sceneLoadingManager.ReloadScene();
}

}  // namespace game
