#pragma once
// Joins a rope to the band it was assigned (by the band itself at the level set-up, or by a
// hook during play): the rope's spring takes hold of the band's limb and the rope is drawn from
// that frame on.

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "kit/ecs/Filter.h"

namespace game {

class RopeView;
class RopeBandView;

class RopeConnectSystem : public ReactiveSystem<EventAddComponent<IsConnectedComponent>> {
protected:
    /// Throws when no band carries the requested identifier (bands are never destroyed, so
    /// this is a broken level).
    void Execute(kit::ecs::Entity entity) override;
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using BandFilter =
        kit::ecs::Filter<kit::ecs::Include<RopeBandComponent, LinkComponent, UIdComponent>>;

    BandFilter* _bands = nullptr;
    RopeView* _ropeView = nullptr;
    RopeBandView* _ropeBandView = nullptr;
};

}  // namespace game
