#pragma once
// Writes the level snapshot when the world carries a save request: one record per entity with
// an identifier, in filter order, handed to the game-state service to be stored.

#include "game/world/Components.h"
#include "game/world/GameStateService.h"
#include "game/world/ReactiveSystem.h"

namespace game {

class SaveGameSystem : public ReactiveSystem<SaveGameEventComponent> {
public:
    using Inject = kit::di::Deps<IGameStateService<GameState>&>;

    explicit SaveGameSystem(IGameStateService<GameState>& gameState) : _gameState(gameState) {}

protected:
    void Execute(kit::ecs::Entity entity) override;
    void DeclareFilters(kit::ecs::World& world) override {
        _entities = &world.GetFilter<kit::ecs::Include<UIdComponent>>();
    }

private:
    IGameStateService<GameState>& _gameState;
    kit::ecs::Filter<kit::ecs::Include<UIdComponent>>* _entities = nullptr;
};

}  // namespace game
