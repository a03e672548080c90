#include "game/ui/CustomSlider.h"

namespace game {

// The slider's own rule comes before the custom layer's: a forced direction along the axis of an
// automatically navigated slider still steps the value.
bool CustomSlider::AutomaticAlong(engine::ERectAxis axis) const {
    return GetNavigation().Mode == engine::ENavigationMode::Automatic && Slider::Axis() == axis;
}

engine::Selectable* CustomSlider::FindSelectableOnLeft() {
    return AutomaticAlong(engine::ERectAxis::Horizontal)
               ? nullptr
               : CustomSelectableT::FindSelectableOnLeft();
}

engine::Selectable* CustomSlider::FindSelectableOnRight() {
    return AutomaticAlong(engine::ERectAxis::Horizontal)
               ? nullptr
               : CustomSelectableT::FindSelectableOnRight();
}

engine::Selectable* CustomSlider::FindSelectableOnUp() {
    return AutomaticAlong(engine::ERectAxis::Vertical) ? nullptr
                                                       : CustomSelectableT::FindSelectableOnUp();
}

engine::Selectable* CustomSlider::FindSelectableOnDown() {
    return AutomaticAlong(engine::ERectAxis::Vertical) ? nullptr
                                                       : CustomSelectableT::FindSelectableOnDown();
}

}  // namespace game
