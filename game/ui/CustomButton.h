#pragma once
// The game's button: the stock button (a primary-button click or a submit presses it; a submit
// shows the pressed tint for the fade duration) with the custom control layer on top.
//
//     AddTo(CustomUIComponentExtensions::OnClickAsObservable(view.PlayGame)
//               .Subscribe([this] { Play(); }), view.PlayGame.GetGameObject());

#include <string_view>

#include "engine/ui/Button.h"
#include "game/ui/CustomSelectable.h"

namespace game {

class CustomButton
    : public engine::DerivedComponent<CustomButton, CustomSelectableT<engine::Button>> {
public:
    static constexpr std::string_view TypeName = "CustomButton";
    static void Describe(engine::TypeBuilder<CustomButton>& t) {
        engine::Button::DescribeButton(t);
        DescribeCustom(t);
    }

    CustomButton() = default;

    /// Raised by every press of an active, interactable button.
    SimpleEvent& onClick() { return OnClick(); }
};

}  // namespace game
