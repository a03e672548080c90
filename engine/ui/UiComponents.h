#pragma once
// The UI module's component types, for the registry that reads scene, prefab and view files:
//   RegisterUiComponents(registry);

namespace engine {

class ComponentRegistry;

/// Registers RectTransform, Canvas, CanvasScaler, CanvasGroup, GraphicRaycaster, RectMask2D,
/// Image, Text, Selectable, Button, Slider, Toggle, ToggleGroup, ScrollRect and EventSystem.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
