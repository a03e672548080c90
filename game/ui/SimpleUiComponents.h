#pragma once
// The window framework's component types, for the registry that reads scene, prefab and view
// files (call it next to engine::RegisterUiComponents):
//   RegisterSimpleUiComponents(registry);

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers UiView, SimpleUiInstaller, CustomSelectable, CustomButton, CustomSlider,
/// CustomToggle, CustomToggleGroup and CustomGraphicRaycaster. A screen's own views and
/// collections register themselves: registry.Add(MyView::StaticType()).
void RegisterSimpleUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
