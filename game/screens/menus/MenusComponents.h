#pragma once
// The component types of the splash, menu, pop-up, black-screen and focus screens, for the
// registry that reads scene and view files (next to RegisterSimpleUiComponents).

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers SplashScreenView, MainMenuView, ConsentPopUpTarget, BlackScreenView, FocusView
/// and Switcher.
void RegisterMenusComponents(engine::ComponentRegistry& registry);

}  // namespace game
