#pragma once
// Free ropes hook the figure during play: a rope without a band whose anchor comes within its
// hook radius of a band asks to be joined to it. With several bands in reach on one frame the
// last of them in filter order wins, and the rope is joined once.

#include "game/gameplay/CurrentStage.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class RopeView;
class RopeBandView;

class HookDistanceSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using FreeRopeFilter = kit::ecs::Filter<kit::ecs::Include<RopeComponent, LinkComponent>,
                                            kit::ecs::Exclude<IsConnectedComponent>>;
    using BandFilter =
        kit::ecs::Filter<kit::ecs::Include<RopeBandComponent, LinkComponent, UIdComponent>>;

    StageFilter* _gameStage = nullptr;
    FreeRopeFilter* _freeRopes = nullptr;
    BandFilter* _bands = nullptr;
    kit::ecs::Entity _ropeEntity;
    RopeView* _ropeView = nullptr;
    RopeBandView* _ropeBandView = nullptr;
};

}  // namespace game
