/*
 * Sets up a level's scope in two stages. Awake passes the gameplay systems, which this component
 * owns, to the world installer on the same game object. InstallBindings then registers the scene's
 * signal bus, the windows, the services and the start-up object, and leaves their construction to
 * the container.
 */
#include "game/composition/GameInstaller.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/composition/LevelSounds.h"
#include "game/composition/SceneSignalBus.h"
#include "game/screens/level/GameHudWindow.h"
#include "game/screens/level/GameInitializer.h"
#include "game/screens/level/GameOverWindow.h"
#include "game/screens/level/InGameButtonsWindow.h"
#include "game/screens/level/InGameMenuWindow.h"
#include "game/screens/level/LevelCompleteWindow.h"
#include "game/screens/level/StartToPlayWindow.h"
#include "game/screens/menus/ConsentWindow.h"
#include "game/screens/menus/SettingsWindow.h"
#include "game/services/AnalyticsService.h"
#include "game/world/EcsInstaller.h"
#include "game/world/ElapsedTimeService.h"
#include "game/world/PauseService.h"
#include "game/world/SpawnService.h"

namespace game {

void GameInstaller::Awake() {
    if (auto* world = GetGameObject().GetComponent<EcsInstaller>()) {
        // Passes a pointer to a member, so this component keeps ownership and must outlive the
        // world installer's use of the systems.
        world->SetGameplaySystems(&_gameplaySystems);
    } else {
        // Logs instead of throwing, so a missing world installer does not stop the bindings below
        // from being made.
        engine::Log::Error("[GameInstaller] '" + GetGameObject().Name() +
                           "' has no EcsInstaller: the level will run without its gameplay");
    }
}

void GameInstaller::InstallBindings(kit::di::Container& container) {
    BindSceneSignalBus(container);
    BindWindows(container);
    BindServices(container);
    container.BindInterfacesAndSelfTo<GameInitializer>().AsSingle();
}

void GameInstaller::BindWindows(kit::di::Container& container) {
    container.BindInterfacesAndSelfTo<ConsentWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<SettingsWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<InGameMenuWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<GameHudWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<GameOverWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<LevelCompleteWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<StartToPlayWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<InGameButtonsWindow>().AsSingle();
}

void GameInstaller::BindServices(kit::di::Container& container) {
    container.BindInterfacesTo<SpawnService>().AsSingle();
    container.BindInterfacesTo<PauseService>().AsSingle();
    container.BindInterfacesTo<ElapsedTimeService>().AsSingle();
    container.BindInterfacesTo<AnalyticsService>().AsSingle();
    // LevelSounds acts only on signals, so no other object has to ask for it. Eager creates it
    // when the scope starts instead of on a first request that might never come.
    container.BindInterfacesAndSelfTo<LevelSounds>().AsSingle().Eager();
}

}  // namespace game
