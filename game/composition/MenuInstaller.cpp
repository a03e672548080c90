/*
 * Fills the menu scope with its signal bus, start-up object, three windows and analytics service.
 */
#include "game/composition/MenuInstaller.h"

#include "game/composition/SceneSignalBus.h"
#include "game/screens/menus/ConsentWindow.h"
#include "game/screens/menus/MainMenuWindow.h"
#include "game/screens/menus/MenuInitializer.h"
#include "game/screens/menus/SettingsWindow.h"
#include "game/services/AnalyticsService.h"

namespace game {

void MenuInstaller::InstallBindings(kit::di::Container& container) {
    BindSceneSignalBus(container);
    container.BindInterfacesAndSelfTo<MenuInitializer>().AsSingle();
    container.BindInterfacesAndSelfTo<MainMenuWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<ConsentWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<SettingsWindow>().AsSingle();
    // Bound through its interfaces only, so other objects depend on those, whereas the windows
    // above can also be requested by their own type.
    container.BindInterfacesTo<AnalyticsService>().AsSingle();
}

}  // namespace game
