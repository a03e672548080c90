/*
 * Adds the menu screens' component types to a registry, which must happen before scene or view
 * files that name them are read.
 */
#include "game/screens/menus/MenusComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/menus/BlackScreenView.h"
#include "game/screens/menus/ConsentPopUpTarget.h"
#include "game/screens/menus/FocusView.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/screens/menus/SettingsView.h"
#include "game/screens/menus/SplashScreenView.h"
#include "game/screens/menus/Switcher.h"

namespace game {

void RegisterMenusComponents(engine::ComponentRegistry& registry) {
    registry.Add(SplashScreenView::StaticType());
    registry.Add(MainMenuView::StaticType());
    registry.Add(ConsentPopUpTarget::StaticType());
    registry.Add(BlackScreenView::StaticType());
    registry.Add(FocusView::StaticType());
    registry.Add(SettingsView::StaticType());
    // Switcher builds on ComponentT, not on DerivedComponent as FocusView does, and is registered
    // by its class.
    registry.Register<Switcher>();
}

}  // namespace game
