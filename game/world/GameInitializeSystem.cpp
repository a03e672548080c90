/*
 * Decides at start-up between restoring a snapshot and building a fresh level. LoadGame does the
 * restoring and reports whether it did, and the makers in GameExtensions run only when it returns
 * false.
 */
#include "game/world/GameInitializeSystem.h"

#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "game/world/UidGenerator.h"

namespace game {

void GameInitializeSystem::Init() {
    if (LoadGame()) {
        return;  // a restored level creates nothing else
    }
    kit::ecs::World& world = World();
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
}

bool GameInitializeSystem::LoadGame() {
    // Made on both paths and without an identifier. Snapshot records cover entities with an
    // identifier, so the stage is not restored and a loaded level begins at Start too.
    World().NewEntity().Get<GameStageComponent>().Value = EGameStage::Start;
    const GameState& snapshot = _generalState.GetData();
    if (snapshot.SaveState.empty()) {
        return false;
    }
    for (const SaveState& record : snapshot.SaveState) {
        record.ReadState(World().NewEntity());
    }
    return true;
}

void GameInitializeSystem::CreateTimer() {
    const kit::ecs::Entity entity = World().NewEntity();
    entity.Get<TimerComponent>().Value = Timer::Zero();
    // The identifier is what gets the clock into the snapshot, so play time survives a reload.
    entity.Get<UIdComponent>().Value = UidGenerator::Next();
}

}  // namespace game
