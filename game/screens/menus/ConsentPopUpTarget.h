#pragma once
// The question pop-up's view: the title, the two answers, the group that fades it and the
// blocker that swallows pointer input while it fades.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"

namespace game {

class ConsentPopUpTarget : public engine::DerivedComponent<ConsentPopUpTarget, UiView> {
public:
    static constexpr std::string_view TypeName = "ConsentPopUpTarget";
    /// In files: Title, Yes, No, canvasGroup, blockMouse (object paths).
    static void Describe(engine::TypeBuilder<ConsentPopUpTarget>& t) {
        t.Field("Title", &ConsentPopUpTarget::Title);
        t.Field("Yes", &ConsentPopUpTarget::Yes);
        t.Field("No", &ConsentPopUpTarget::No);
        t.Field("canvasGroup", &ConsentPopUpTarget::canvasGroup);
        t.Field("blockMouse", &ConsentPopUpTarget::blockMouse);
    }

    engine::Ref<engine::Text> Title;
    engine::Ref<CustomButton> Yes;
    engine::Ref<CustomButton> No;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// A full-area raycast target above the buttons; active while the pop-up fades.
    engine::Ref<engine::GameObject> blockMouse;
};

}  // namespace game
