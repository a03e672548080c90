/*
 * Fills one ComponentRegistry with the component types of the engine and the game.
 * RegisterGameComponents is the wide entry point: it hands the same registry to the three engine
 * groups, then to the game's groups, and finishes with RegisterCompositionComponents for the
 * installers. Neither function keeps state of its own; everything they do ends up in the registry
 * passed in.
 */
#include "game/composition/GameComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/composition/GameInstaller.h"
#include "game/composition/GameUiPrefabInstaller.h"
#include "game/composition/HelpersInstaller.h"
#include "game/composition/MenuInstaller.h"
#include "game/composition/MenuUiPrefabInstaller.h"
#include "game/composition/ProjectInstaller.h"
#include "game/composition/ProjectPrefabsInstaller.h"
#include "game/composition/ProjectUiPrefabInstaller.h"
#include "game/composition/SignalInstaller.h"
#include "game/composition/SplashInstaller.h"
#include "game/composition/SplashUiPrefabInstaller.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/screens/level/LevelScreensComponents.h"
#include "game/screens/loading/LoadingComponents.h"
#include "game/screens/menus/MenusComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/ui/SimpleUiComponents.h"
#include "game/world/WorldComponents.h"

namespace game {

void RegisterCompositionComponents(engine::ComponentRegistry& registry) {
    // A new installer of this folder needs its own line here besides its include above. The type
    // is all that is passed, so the name it is registered under has to come from the class itself,
    // not from this list.
    registry.Register<ProjectPrefabsInstaller>();
    registry.Register<ProjectUiPrefabInstaller>();
    registry.Register<ProjectInstaller>();
    registry.Register<SignalInstaller>();
    registry.Register<HelpersInstaller>();
    registry.Register<SplashInstaller>();
    registry.Register<SplashUiPrefabInstaller>();
    registry.Register<MenuInstaller>();
    registry.Register<MenuUiPrefabInstaller>();
    registry.Register<GameInstaller>();
    registry.Register<GameUiPrefabInstaller>();
}

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterUiComponents(registry);
    RegisterWorldComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterSimpleUiComponents(registry);
    RegisterServicesComponents(registry);
    RegisterLoadingComponents(registry);
    RegisterMenusComponents(registry);
    RegisterLevelScreensComponents(registry);
    RegisterCompositionComponents(registry);
}

}  // namespace game
