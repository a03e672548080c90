/*
 * Presents a win: switches the object on, starts the fade, writes the three texts, then starts
 * four box slides. The total keeps the old coin count until the faded callback runs, either when
 * the fade completes or, with no TweenManager, at the end of Show. Show does not wait for the
 * tweens it starts.
 */
#include "game/screens/level/LevelCompleteView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/level/LevelScreens.h"
#include "game/screens/menus/UiExtensions.h"
#include "kit/tween/TweenManager.h"

namespace game {

void LevelCompleteView::Show(int reward, int coinsBefore, EScene levelBefore,
                             std::function<void()> faded) {
    GetGameObject().SetActive(true);

    engine::CanvasGroup& group =
        LevelScreens::Require(_rootCanvasGroup, TypeName, "_rootCanvasGroup");
    // May be null when the runtime has no tween service; the fade is then skipped and the last
    // block of this method takes its place.
    kit::tween::TweenManager* tweens =
        GetGameObject().GetScene().Runtime().GetService<kit::tween::TweenManager>();
    if (tweens != nullptr) {
        // The handler holds its own copy of faded, because the fade outlives this call; an empty
        // function is allowed and is not called.
        engine::DOFade(*tweens, group, 1.0f, FadeDuration).OnComplete([faded] {
            if (faded) {
                faded();
            }
        });
    }

    LevelScreens::Require(_coinReward, TypeName, "_coinReward")
        .SetText("+" + std::to_string(reward));
    LevelScreens::Require(TotalCoinCount, TypeName, "TotalCoinCount")
        .SetText(std::to_string(coinsBefore));
    LevelScreens::Require(_levelN, TypeName, "_levelN")
        .SetText(LevelScreens::LevelLabel(levelBefore));

    UiExtensions::TweenToCenter(LevelScreens::Require(_topBox, TypeName, "_topBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromLeft);
    UiExtensions::TweenToCenter(LevelScreens::Require(_nextBox, TypeName, "_nextBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromLeft);
    UiExtensions::TweenToCenter(LevelScreens::Require(_totalRewardBox, TypeName, "_totalRewardBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromRight);
    UiExtensions::TweenToCenter(LevelScreens::Require(_rewardBox, TypeName, "_rewardBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromRight);

    // Without a tween runner (a bare runtime) the screen is simply there, total included.
    if (tweens == nullptr) {
        // Has to stay below the text writes: the callback replaces TotalCoinCount's text, and run
        // any earlier its new total would be overwritten by coinsBefore.
        group.SetAlpha(1.0f);
        if (faded) {
            faded();
        }
    }
}

}  // namespace game
