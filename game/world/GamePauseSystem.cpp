/*
 * Passes a stage request on to the physics world and to the linked views, without changing the
 * stage itself.
 */
#include "game/world/GamePauseSystem.h"

#include "game/world/IPause.h"

namespace game {

void GamePauseSystem::Execute(kit::ecs::Entity /*entity*/) {
    const bool pause = ReactiveFilter().Get1(0).Value == EGameStage::Pause;
    _physics.SetAutoSimulation(!pause);
    for (std::size_t i = 0; i < _links->GetEntitiesCount(); ++i) {
        auto* pausable = dynamic_cast<IPause*>(_links->Get1(i).View.Get());
        // Null when the view does not implement IPause; such views are skipped.
        if (pausable == nullptr) {
            continue;
        }
        if (pause) {
            pausable->Pause();
        } else {
            pausable->UnPause();
        }
    }
}

}  // namespace game
