#pragma once
// The pause menu ("InGameMenuView" in view files): a pause box with Continue (and the hint's
// button) and a restart box with Restart, which slide in from opposite sides.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"

namespace game {

class InGameMenuView : public engine::DerivedComponent<InGameMenuView, UiView> {
public:
    static constexpr std::string_view TypeName = "InGameMenuView";
    static void Describe(engine::TypeBuilder<InGameMenuView>& t) {
        t.Field("_pauseBox", &InGameMenuView::_pauseBox);
        t.Field("_restartBox", &InGameMenuView::_restartBox);
        t.Field("Continue", &InGameMenuView::Continue);
        t.Field("Restart", &InGameMenuView::Restart);
        t.Field("Settings", &InGameMenuView::Settings);
        t.Field("Hint", &InGameMenuView::Hint);
        t.Field("HintOffer", &InGameMenuView::HintOffer);
    }

    /// Slides the pause box in from the left and the restart box from the right.
    void SlideInPanels();

    engine::Ref<CustomButton> Continue;
    engine::Ref<CustomButton> Restart;
    /// Opens the settings pop-up; optional in view files.
    engine::Ref<CustomButton> Settings;
    /// Shows the next stroke of the level's solution, and the offer of the way back to it when
    /// the run has left it; both optional in view files.
    engine::Ref<CustomButton> Hint;
    engine::Ref<engine::Text> HintOffer;

private:
    engine::Ref<engine::RectTransform> _pauseBox;
    engine::Ref<engine::RectTransform> _restartBox;
};

}  // namespace game
