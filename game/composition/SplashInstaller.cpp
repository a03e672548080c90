/*
 * Gives the splash scope its own signal bus and one shared window and initializer, each resolvable
 * by class or interface.
 */
#include "game/composition/SplashInstaller.h"

#include "game/composition/SceneSignalBus.h"
#include "game/screens/menus/SplashInitializer.h"
#include "game/screens/menus/SplashScreenWindow.h"

namespace game {

void SplashInstaller::InstallBindings(kit::di::Container& container) {
    // Resolves the parent scope's bus, if there is a parent, so that one must be bound already.
    BindSceneSignalBus(container);
    container.BindInterfacesAndSelfTo<SplashScreenWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<SplashInitializer>().AsSingle();
}

}  // namespace game
