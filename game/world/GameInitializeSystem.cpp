#include "game/world/GameInitializeSystem.h"

#include <optional>
#include <string>

#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "game/world/LevelSnapshot.h"
#include "game/world/UidGenerator.h"

namespace game {

void GameInitializeSystem::Init() {
    // A scene change clears the identifiers, but a level started directly (or a second game in
    // one process) comes without one; a snapshot finds its entities only if every build of a
    // level counts from 0.
    UidGenerator::Clear();
    kit::ecs::World& world = World();
    world.NewEntity().Get<GameStageComponent>().Value = EGameStage::Start;
    GameExtensions::CreateCamera(world);
    CreateTimer();
    GameExtensions::CreateCutter(world);
    GameExtensions::CreateDeathZone(world, _scenes);
    // Ropes before bands: a band's Link joins it to its rope's entity.
    GameExtensions::CreateRopes(world, _scenes);
    GameExtensions::CreateRopeBands(world, _scenes);
    GameExtensions::CreateRagdoll(world, _scenes);
    GameExtensions::CreateTower(world, _scenes);
    GameExtensions::CreateClues(world, _scenes);
    LoadGame();
}

bool GameInitializeSystem::LoadGame() {
    const GameState& snapshot = _generalState.GetData();
    if (snapshot.SaveState.empty()) {
        return false;
    }
    // The snapshot names no level, so it belongs to the first level of the run only; used or
    // not, it is gone afterwards and never reaches the next level.
    if (std::optional<std::string> misfit = LevelSnapshot::Misfit(World(), snapshot, _prefabs)) {
        _generalState.SetAside("the level snapshot does not fit the level: " + *misfit);
        return false;
    }
    LevelSnapshot::Apply(World(), snapshot);
    _generalState.Remove();
    return true;
}

void GameInitializeSystem::CreateTimer() {
    const kit::ecs::Entity entity = World().NewEntity();
    entity.Get<TimerComponent>().Value = Timer::Zero();
    // The identifier is what gets the clock into the snapshot, so play time survives a reload.
    entity.Get<UIdComponent>().Value = UidGenerator::Next();
}

}  // namespace game
