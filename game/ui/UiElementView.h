#pragma once
// The component base of addressable elements. Concrete elements derive through
// engine::DerivedComponent<Concrete, UiElementView> and say what their name, highlight and reset
// are.

#include "engine/scene/Component.h"
#include "game/ui/IUiElement.h"

namespace game {

class UiElementView : public engine::Component, public IUiElement {
public:
    /// The identity number of this element's scene object (unique among live objects).
    int Id() const override;
};

}  // namespace game
