#include "game/world/DelayCleanUpSystem.h"

namespace game {

void DelayCleanUpSystem::Run() {
    kit::ecs::FilterLock lock(*_recipes);
    for (std::size_t i = 0; i < _recipes->GetEntitiesCount(); ++i) {
        const kit::ecs::Entity entity = _recipes->GetEntity(i);
        const float delay = _recipes->Get1(i).Delay;
        // Added at 0 on first sight; the elapsed-time system advances it from the next frame.
        if (entity.Get<ElapsedTimeComponent>().Value > delay) {
            entity.Get<IsDestroyedComponent>();
        }
    }
}

}  // namespace game
