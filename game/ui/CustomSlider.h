#pragma once
// The game's slider: the stock slider (clamped, optionally whole values; drag and move keys;
// fill and handle rectangles) with the custom control layer on top. With automatic navigation
// the slider still reports no neighbour along its own axis, so moves there step the value.

#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/CustomSelectable.h"

namespace game {

using DirectionSlider = engine::ESliderDirection;
using Axis = engine::ERectAxis;

class CustomSlider
    : public engine::DerivedComponent<CustomSlider, CustomSelectableT<engine::Slider>> {
public:
    static constexpr std::string_view TypeName = "CustomSlider";
    static void Describe(engine::TypeBuilder<CustomSlider>& t) {
        engine::Slider::DescribeSlider(t);
        DescribeCustom(t);
    }

    CustomSlider() = default;

    engine::Selectable* FindSelectableOnLeft() override;
    engine::Selectable* FindSelectableOnRight() override;
    engine::Selectable* FindSelectableOnUp() override;
    engine::Selectable* FindSelectableOnDown() override;

private:
    bool AutomaticAlong(engine::ERectAxis axis) const;
};

}  // namespace game
