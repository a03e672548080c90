/*
 * Fills the caller's registry by two routes: Register with the class as template argument for two
 * types, Add with the class's StaticType() for the other six.
 */
#include "game/ui/SimpleUiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomGraphicRaycaster.h"
#include "game/ui/CustomSelectable.h"
#include "game/ui/CustomSlider.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/CustomToggleGroup.h"
#include "game/ui/SimpleUiInstaller.h"
#include "game/ui/UiView.h"

namespace game {

// Nothing here remembers an earlier call, so a second one registers every type again.
void RegisterSimpleUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiView>();
    registry.Register<SimpleUiInstaller>();
    registry.Add(CustomSelectable::StaticType());
    registry.Add(CustomButton::StaticType());
    registry.Add(CustomSlider::StaticType());
    registry.Add(CustomToggle::StaticType());
    registry.Add(CustomToggleGroup::StaticType());
    registry.Add(CustomGraphicRaycaster::StaticType());
}

}  // namespace game
