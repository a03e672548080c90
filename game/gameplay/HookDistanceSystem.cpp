/*
 * Looks for a band within reach of each rope that has no IsConnectedComponent, and puts that
 * component on the rope with the band's uid. The component is both the request to join and the
 * mark that keeps the rope out of this search on later frames.
 */
#include "game/gameplay/HookDistanceSystem.h"

#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RopeBandView.h"
#include "game/gameplay/RopeView.h"
#include "game/world/GameExtensions.h"

namespace game {

void HookDistanceSystem::DeclareFilters(kit::ecs::World& world) {
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
    _freeRopes = &world.GetFilter<kit::ecs::Include<RopeComponent, LinkComponent>,
                                  kit::ecs::Exclude<IsConnectedComponent>>();
    _bands = &world.GetFilter<kit::ecs::Include<RopeBandComponent, LinkComponent, UIdComponent>>();
}

void HookDistanceSystem::Run() {
    if (CurrentStage(*_gameStage) != EGameStage::Play) {
        return;
    }
    // A rope that hooks stays in the loop until it ends, then leaves the free ropes for good.
    kit::ecs::FilterLock lock(*_freeRopes);
    const std::size_t ropes = _freeRopes->GetEntitiesCount();
    for (std::size_t i = 0; i < ropes; ++i) {
        _ropeEntity = _freeRopes->GetEntity(i);
        _ropeView = &LinkedView<RopeView>(_freeRopes->Get<LinkComponent>(i));
        const engine::Vector3 anchor = _ropeView->Transform().Position();
        for (std::size_t b = 0; b < _bands->GetEntitiesCount(); ++b) {
            _ropeBandView = &LinkedView<RopeBandView>(_bands->Get<LinkComponent>(b));
            const float distance =
                engine::Vector3::Distance(anchor, _ropeBandView->Transform().Position());
            // The limit is inclusive, and the loop goes on after a match: if bands with uids 7 and
            // 9 are both in reach, in that order, bandUid is first 7 and ends as 9.
            if (distance <= _ropeView->GetHookRadius()) {
                GameExtensions::GetAndFire<IsConnectedComponent>(_ropeEntity).bandUid =
                    _bands->Get<UIdComponent>(b).Value;
            }
        }
    }
}

}  // namespace game
