#pragma once
// Clues react to the figure: a shown clue within the figure's reach plays its change and is
// scheduled for removal 15 seconds later. Clues are live in play and after a win.

#include "game/gameplay/CurrentStage.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class ClueView;
class RagdollView;

class ClueDistanceSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    /// Seconds of unpaused time between reaching a clue and its removal.
    static constexpr float CleanUpDelay = 15.0f;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using RagdollFilter = kit::ecs::Filter<kit::ecs::Include<RagdollComponent, LinkComponent>>;
    using ClueFilter = kit::ecs::Filter<kit::ecs::Include<ClueComponent, LinkComponent>>;

    void HandleClueComplete();

    StageFilter* _gameStage = nullptr;
    RagdollFilter* _ragdolls = nullptr;
    ClueFilter* _clues = nullptr;
    RagdollView* _ragdollView = nullptr;
    kit::ecs::Entity _clueEntity;
    ClueView* _clueView = nullptr;
};

}  // namespace game
