#pragma once
// The level screens' view types, for the registry that reads view files (call it next to
// RegisterSimpleUiComponents and RegisterGameplayComponents, which holds TouchpadView):
//   RegisterLevelScreensComponents(registry);

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers StartToPlayView, InGameButtonsView, InGameMenuView, LevelCompleteView,
/// GameOverView and LevelLabelText.
void RegisterLevelScreensComponents(engine::ComponentRegistry& registry);

}  // namespace game
