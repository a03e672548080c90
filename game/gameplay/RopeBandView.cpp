/*
 * Records on the starting rope's entity which band it belongs to and raises the event for it,
 * leaving the spring itself to RopeConnectSystem.
 */
#include "game/gameplay/RopeBandView.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "kit/ecs/World.h"

namespace game {

void RopeBandView::Link(kit::ecs::Entity entity) {
    LinkableView::Link(entity);
    RopeView* rope = _ropeView.Get();
    if (rope == nullptr) {
        throw std::logic_error("RopeBandView on \"" + GetGameObject().Path() +
                               "\" names no rope; set its _ropeView to the rope it starts on");
    }
    // The entity is read from the rope view here, so a rope has to be linked before the band that
    // names it.
    const kit::ecs::Entity ropeEntity = rope->GetEntity();
    if (ropeEntity.IsNull() || !ropeEntity.IsAlive()) {
        throw std::logic_error("RopeBandView on \"" + GetGameObject().Path() +
                               "\" names the rope \"" + rope->GetGameObject().Path() +
                               "\", which has no entity; a band's rope must be an active rope of "
                               "the level scene");
    }
    // The identifier is written through the returned reference after the event is raised;
    // RopeConnectSystem reads it from the rope's entity to find this band.
    GameExtensions::GetAndFire<IsConnectedComponent>(ropeEntity).bandUid =
        entity.Get<UIdComponent>().Value;
    rope->SetRopeBand(GetTransform());
}

}  // namespace game
