/*
 * Narrows the stock toggle's group to the game's own type through a checked cast.
 */
#include "game/ui/CustomToggle.h"

#include "game/ui/CustomToggleGroup.h"

namespace game {

CustomToggleGroup* CustomToggle::group() const {
    return dynamic_cast<CustomToggleGroup*>(Group());
}

void CustomToggle::SetGroup(CustomToggleGroup* group) {
    Toggle::SetGroup(group);
}

}  // namespace game
