#include "game/screens/level/LevelCompleteController.h"

#include <string>

#include "engine/scene/DisposeWithObject.h"
#include "game/gameplay/LevelAttempt.h"
#include "game/screens/level/LevelScreens.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"

namespace game {

void LevelCompleteController::Initialize() {
    CustomButton& next =
        LevelScreens::Require(View->NextLevel, LevelCompleteView::TypeName, "NextLevel");
    engine::AddTo(
        CustomUIComponentExtensions::OnClickAsObservable(next).Subscribe([this] { OnNextLevel(); }),
        next.GetGameObject());
}

void LevelCompleteController::OnShow() {
    _analyticsService.SendRequest(LevelCompleteEvent);

    int reward = 0;
    const kit::ecs::Entity player = EcsExtensions::GetEntity<PlayerComponent>(_world);
    if (!player.IsNull()) {
        if (const ImpactComponent* impact = player.TryGet<ImpactComponent>()) {
            reward = impact->Value;
        }
    }

    CommonPlayerData& data = _commonPlayerData.GetData();
    const int coinsBefore = data.coins;
    const EScene levelBefore = data.Level;
    data.AddCoins(reward);
    const int newCoins = data.coins;
    if (data.Level < LastLevel) {
        data.Level = static_cast<EScene>(static_cast<int>(data.Level) + 1);
    } else {
        data.Level = loopedLevel;
        _analyticsService.SendRequest(LastLevelCompleteEvent);
    }
    _commonPlayerData.Save(data);

    // The label, not the controller, is captured: the fade may end after the level is gone.
    View->Show(reward, coinsBefore, levelBefore, [total = View->TotalCoinCount, newCoins] {
        if (engine::Text* text = total.Get()) {
            text->SetText(std::to_string(newCoins));
        }
    });
}

void LevelCompleteController::OnNextLevel() {
    // One scene change per level: a second press during the fade to black is ignored.
    View->NextLevel->SetInteractable(false);
    // The won level stays on screen during the fade; nothing in it may change the outcome now.
    LevelAttempt::Leave(_world);
    _sceneLoadingManager.LoadScene(_commonPlayerData.GetData().Level);
}

}  // namespace game
