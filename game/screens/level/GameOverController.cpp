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
}

void GameOverController::OnShow() {
    View->Show(_commonPlayerData.GetData().Level);
    _analyticsService.SendRequest(LevelFailedEvent);
}

void GameOverController::OnRestart() {
    // One scene change per level: a second press during the fade to black is ignored.
    View->Restart->SetInteractable(false);
    _sceneLoadingManager.ReloadScene();
}

}  // namespace game
