/*
 * Fills the level scope's container: the scene's variables first, then the world, the schedule,
 * and the bootstrap that receives the schedule as lists. Registration order becomes run order,
 * because EcsMainBootstrap appends its lists as they arrive. Moving a line in BindSystems
 * therefore changes what a system sees within a frame.
 */
#include "game/world/EcsInstaller.h"

#include <stdexcept>

#include "game/world/CleanUpSystem.h"
#include "game/world/DelayCleanUpSystem.h"
#include "game/world/EcsMainBootstrap.h"
#include "game/world/ElapsedTimeSystem.h"
#include "game/world/GameInitializeSystem.h"
#include "game/world/GamePauseSystem.h"
#include "game/world/GameStageSystem.h"
#include "game/world/GameTimerSystem.h"
#include "game/world/InstantiateSystem.h"
#include "game/world/IsAvailableSetViewSystem.h"
#include "game/world/PositionRotationTranslateSystem.h"
#include "game/world/SaveGameSystem.h"
#include "kit/ecs/World.h"

namespace game {

void EcsInstaller::InstallBindings(kit::di::Container& container) {
    ScreenVariables* screenVariables = _screenVariables.Get();
    // Checked before the first Bind, so a missing setting stops the install with nothing
    // registered here.
    if (screenVariables == nullptr) {
        throw std::logic_error(
            "EcsInstaller: _screenVariables is not set; point it at the level scene's "
            "ScreenVariables object");
    }
    container.Bind<ScreenVariables>().FromInstance(*screenVariables);
    container.Bind<kit::ecs::World>().AsSingle().Eager();
    BindSystems(container);
    container.BindInterfacesTo<EcsMainBootstrap>().AsSingle();
}

void EcsInstaller::BindSystems(kit::di::Container& container) {
    BindSystem<IsAvailableSetViewSystem>(container);
    BindSystem<GameInitializeSystem>(container);
    BindSystem<InstantiateSystem>(container);
    BindSystem<GameTimerSystem>(container);
    BindSystem<ElapsedTimeSystem>(container);
    BindSystem<PositionRotationTranslateSystem>(container);
    if (_gameplaySystems != nullptr) {
        _gameplaySystems->InstallBindings(container);
    }
    BindSystem<DelayCleanUpSystem>(container);
    // GamePauseSystem leaves the stage request in place, while GameStageSystem's run removes it.
    // Swapped, the pause system would find no request.
    BindSystem<GamePauseSystem>(container);
    BindSystem<SaveGameSystem>(container);
    BindSystem<GameStageSystem>(container);
    BindSystem<CleanUpSystem>(container);
}

}  // namespace game
