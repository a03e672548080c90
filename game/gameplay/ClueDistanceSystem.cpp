/*
 * Measures how far each linked clue is from each linked figure and sets off the clues in reach.
 * Run puts the pair at hand into _ragdollView, _clueEntity and _clueView, and HandleClueComplete
 * works from those fields instead of parameters, so it has to be called from inside the loop.
 */
#include "game/gameplay/ClueDistanceSystem.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/ClueView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"

namespace game {

void ClueDistanceSystem::DeclareFilters(kit::ecs::World& world) {
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
    _ragdolls = &world.GetFilter<kit::ecs::Include<RagdollComponent, LinkComponent>>();
    _clues = &world.GetFilter<kit::ecs::Include<ClueComponent, LinkComponent>>();
}

void ClueDistanceSystem::Run() {
    const EGameStage stage = CurrentStage(*_gameStage);
    if (stage != EGameStage::Play && stage != EGameStage::Complete) {
        return;
    }
    for (std::size_t f = 0; f < _ragdolls->GetEntitiesCount(); ++f) {
        _ragdollView = &LinkedView<RagdollView>(_ragdolls->Get<LinkComponent>(f));
        const engine::Vector3 figure = _ragdollView->Transform().Position();
        for (std::size_t c = 0; c < _clues->GetEntitiesCount(); ++c) {
            _clueEntity = _clues->GetEntity(c);
            _clueView = &LinkedView<ClueView>(_clues->Get<LinkComponent>(c));
            const engine::GameObject& object = _clueView->GetGameObject();
            // Hiding a clue's object does not take its entity out of the filter, so hidden clues
            // have to be passed over here.
            if (!object.ActiveSelf() || !object.ActiveInHierarchy()) {
                continue;
            }
            const float distance =
                engine::Vector3::Distance(_clueView->Transform().Position(), figure);
            // The limit is inclusive: with a reach of 3, a clue at exactly 3 reacts and one at 3.1
            // does not.
            if (distance <= _ragdollView->GetInteractionDistance()) {
                HandleClueComplete();
            }
        }
    }
}

void ClueDistanceSystem::HandleClueComplete() {
    _clueView->Handle();
    _clueEntity.Get<IsDelayCleanUpComponent>().Delay = CleanUpDelay;
}

}  // namespace game
