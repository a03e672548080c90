#pragma once
// The level-complete screen ("LevelCompleteView" in view files): fades in over 0.2 s, shows the
// reward, the coin total and the finished level, and slides its four boxes in.

#include <functional>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"
#include "game/util/EScene.h"

namespace game {

class LevelCompleteView : public engine::DerivedComponent<LevelCompleteView, UiView> {
public:
    static constexpr std::string_view TypeName = "LevelCompleteView";
    static void Describe(engine::TypeBuilder<LevelCompleteView>& t) {
        t.Field("NextLevel", &LevelCompleteView::NextLevel);
        t.Field("_rootCanvasGroup", &LevelCompleteView::_rootCanvasGroup);
        t.Field("_coinReward", &LevelCompleteView::_coinReward);
        t.Field("_levelN", &LevelCompleteView::_levelN);
        t.Field("TotalCoinCount", &LevelCompleteView::TotalCoinCount);
        t.Field("_totalRewardBox", &LevelCompleteView::_totalRewardBox);
        t.Field("_topBox", &LevelCompleteView::_topBox);
        t.Field("_rewardBox", &LevelCompleteView::_rewardBox);
        t.Field("_nextBox", &LevelCompleteView::_nextBox);
    }

    /// Seconds the whole screen takes to fade in.
    static constexpr float FadeDuration = 0.2f;

    using UiView::Show;
    /// Shows the result of a won level: the total reads coinsBefore until the fade has ended,
    /// then faded runs (the controller writes the new total there).
    void Show(int reward, int coinsBefore, EScene levelBefore, std::function<void()> faded);

    engine::Ref<CustomButton> NextLevel;
    engine::Ref<engine::Text> TotalCoinCount;

private:
    engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
    engine::Ref<engine::Text> _coinReward;
    engine::Ref<engine::Text> _levelN;
    engine::Ref<engine::RectTransform> _totalRewardBox;
    engine::Ref<engine::RectTransform> _topBox;
    engine::Ref<engine::RectTransform> _rewardBox;
    engine::Ref<engine::RectTransform> _nextBox;
};

}  // namespace game
