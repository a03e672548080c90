#pragma once
// The game-over screen ("GameOverView" in view files): the failed level in the top box and a
// restart box with RESTART and UNDO LAST CUT, sliding in from opposite sides.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"
#include "game/util/EScene.h"

namespace game {

class GameOverView : public engine::DerivedComponent<GameOverView, UiView> {
public:
    static constexpr std::string_view TypeName = "GameOverView";
    static void Describe(engine::TypeBuilder<GameOverView>& t) {
        t.Field("_levelN", &GameOverView::_levelN);
        t.Field("_topBox", &GameOverView::_topBox);
        t.Field("_restartBox", &GameOverView::_restartBox);
        t.Field("Restart", &GameOverView::Restart);
        t.Field("Hint", &GameOverView::Hint);
        t.Field("UndoLastCut", &GameOverView::UndoLastCut);
    }

    using UiView::Show;
    /// Labels the level and slides the top box in from the left, the restart box from the right.
    void Show(EScene level);

    engine::Ref<CustomButton> Restart;
    /// The hint, from the second loss on the level; optional in view files.
    engine::Ref<CustomButton> Hint;
    /// Optional: takes back the fatal cut; shown only when there is a cut to take back.
    engine::Ref<CustomButton> UndoLastCut;

private:
    engine::Ref<engine::Text> _levelN;
    engine::Ref<engine::RectTransform> _topBox;
    engine::Ref<engine::RectTransform> _restartBox;
};

}  // namespace game
