/*
 * Hands the component types of the UI module to the registry it is given, so that scene, prefab
 * and view files can name them. It keeps no state of its own and returns nothing: the caller owns
 * the registry and has to fill it this way before reading files that use these types. A new UI
 * component needs its own line here to be registered with the rest.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasScaler>();
    registry.Register<CanvasGroup>();
    registry.Register<RectMask2D>();
    registry.Register<ScrollRect>();
    registry.Register<EventSystem>();
    // Types below a shared base of their own are added by their description.
    registry.Add(GraphicRaycaster::StaticType());
    registry.Add(Image::StaticType());
    registry.Add(Text::StaticType());
    registry.Add(Selectable::StaticType());
    registry.Add(Button::StaticType());
    registry.Add(Slider::StaticType());
    registry.Add(Toggle::StaticType());
    registry.Add(ToggleGroup::StaticType());
}

}  // namespace engine
