/*
 * Takes an element's id from its scene object's instance ID, so two elements on one object share
 * an id.
 */
#include "game/ui/UiElementView.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"

namespace game {

int UiElementView::Id() const {
    if (!HasGameObject()) {
        throw std::logic_error(
            "UiElementView::Id: the element is attached to no object; add it to a scene object "
            "before asking for its id");
    }
    return static_cast<int>(GetGameObject().GetInstanceID());
}

}  // namespace game
